// The modal in-game menu and the two zones built into each program: "MainMenu", tested on
// every shot before the scene's zones, and "SubMenu", the menu's items.
#pragma once
#include <cstdint>

#include "script/scene_records.h"

// Defined with each game's rules; MainMenu's next zone is SubMenu.
extern Zone MainMenu;
extern Zone SubMenu;

// The zone every shot is tried on first; the asset loader makes it MainMenu.
extern Zone* globalZone;
// The menu runs while this is 1; its items clear it.
extern int16_t menuActive;

// The menu picture of the movie window, kept while the film shows (the asset loader
// allocates and fills it).
extern uint8_t* oldscrn;
extern uint32_t oldscrnSize;

// Pauses the film, shows the menu picture and runs the menu's items on player 0's shots
// until one clears menuActive; then puts the film's picture back. A running pause hold is
// moved later by the time the menu was up.
void MenuLoop();
