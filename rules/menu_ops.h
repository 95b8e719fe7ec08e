// The in-game menu's ops; scene files may use them in their own zones too.
#pragma once
#include <cstdint>

#include "script/scene_records.h"

int16_t RecthitShotMenu(NZone* rect, ShotPos* shot);
int16_t RecthitContMenu(NZone* rect, ShotPos* shot);
int16_t RecthitStartMenu(NZone* rect, ShotPos* shot);
int16_t RecthitStartBot(NZone* rect, ShotPos* shot);  // first game only
int16_t RecthitExitMenu(NZone* rect, ShotPos* shot);

// The menu's built-in items (they stand in no op table).
int16_t RecthitSaveGame(NZone* rect, ShotPos* shot);
int16_t RecthitLoadGame(NZone* rect, ShotPos* shot);
int16_t RecthitLevel1(NZone* rect, ShotPos* shot);
int16_t RecthitLevel2(NZone* rect, ShotPos* shot);
int16_t RecthitLevel3(NZone* rect, ShotPos* shot);
