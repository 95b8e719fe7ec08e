// Shots: the input device's trigger state turned into single presses, and the rectangle a
// shot hit.
#pragma once
#include <cstdint>

#include "runner/runner_globals.h"
#include "script/scene_records.h"

// 1 while that player's trigger has been reported down since its last registered press.
extern uint16_t triggerLatch[kMaxPlayers];

// 1 when a new trigger press is registered for the player, with its position in *shot;
// else 0. Sets shotFired to match.
int16_t ReadShot(int16_t player, ShotPos* shot);
// 1 when the device reports a weapon-down gesture, else 0. All players share the device.
int16_t ReadWeaponDown(int16_t player);

// The first rectangle of the zone that holds the position strictly inside; null for none or
// a null zone.
NZone* FindRect(Zone* zone, const ShotPos* shot);
// Whether the zone can be hit at this frame number: its frame range widened by one frame
// number on each side for each frame number a movie frame lasts beyond the first.
bool ZoneLive(const Zone* zone, uint32_t frame);
// The first rectangle holding the position in a zone of the chain from `first` that is live
// at `frame`; stores that zone in *hitZone. Null when there is none.
NZone* FindZoneRect(Zone* first, uint32_t frame, Zone** hitZone, const ShotPos* shot);

// Outlines every rectangle of the zone in colour 1 on the screen (the -r debug display).
void DrawZoneRects(Zone* zone);
