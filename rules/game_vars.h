// The game variables both games keep under the same name; each game's own are in
// rules/game1/game_vars.h and rules/game2/game_vars.h. All of them make up the saved game
// (rules/state_file.h) and start at their new-game values again in ResetGameVars
//.
#pragma once
#include <cstdint>

#include "runner/difficulty.h"

extern int16_t HAD_SKULL;    // the skull was taken in this town visit or leg
extern int16_t IN_SHOOTOUT;  // a shoot-out is armed and the draw is not yet allowed

// Sets the game variables, both games' shared ones and its own, to their new-game values.
void ResetGameVars();
