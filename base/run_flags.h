// Run flags of the main sequence: each starts at 0 and is set once, as start-up gets further;
// the undo on every way out reads them to take down exactly what was set up.
#pragma once
#include <cstdint>

extern uint8_t timerHooked;  // interrupt 1Ch points at the game's tick handler
// The input device's Start succeeded: the scene loop may run, and every way out calls Stop.
extern uint8_t deviceReady;
extern uint8_t libraryOpen;   // the movie library is open
extern uint8_t videoModeSet;  // the VGA is in the game's graphics mode

// 0 while running; 1 once the normal end or FatalError has undone everything; 2 when the
// player chose to leave from the in-game menu.
enum : uint8_t { kRunning = 0, kUndone = 1, kLeftByMenu = 2 };
extern uint8_t exitState;
