// The modal in-game menu. Its two zones, "MainMenu" and "SubMenu", are built into each
// program with the game's definitions.
#pragma once
#include <cstdint>

#include "script/scene_records.h"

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

// The two zones built into the program: "MainMenu", tried on every shot before the scene's
// zones (its next zone is SubMenu), and "SubMenu", the in-game menu's items. Each game
// defines them.
extern Zone MainMenu;
extern Zone SubMenu;
