#include "rules/menu_ops.h"

#include "shell/main_sequence.h"

// Placeholders until the in-game menu is wired in.
int16_t RecthitShotMenu(NZone*, ShotPos*) { return 0; }
int16_t RecthitContMenu(NZone*, ShotPos*) { return 0; }
int16_t RecthitStartMenu(NZone*, ShotPos*) { return 0; }
int16_t RecthitStartBot(NZone*, ShotPos*) { return 0; }
int16_t RecthitSaveGame(NZone*, ShotPos*) { return 0; }
int16_t RecthitLoadGame(NZone*, ShotPos*) { return 0; }
int16_t RecthitLevel1(NZone*, ShotPos*) { return 0; }
int16_t RecthitLevel2(NZone*, ShotPos*) { return 0; }
int16_t RecthitLevel3(NZone*, ShotPos*) { return 0; }

int16_t RecthitExitMenu(NZone*, ShotPos*) { LeaveByMenu(); }
