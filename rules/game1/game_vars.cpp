#include "rules/game1/game_vars.h"

// Placeholder until the first game's variables are wired in: what the standard ops read.
int16_t BEEN_TO = 0;
