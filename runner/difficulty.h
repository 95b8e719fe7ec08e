// The difficulty level, 1 to 3 (1 at start): a game variable, saved with the game, that the
// asset loader reads to show the level marker. Declared here, below the rules that keep it,
// so that the runner does not reach up for it.
#pragma once
#include <cstdint>

extern int32_t DIFFICULTY;
