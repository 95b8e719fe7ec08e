/*
 * Gives the shared game variables their storage and start-up values.
 */
#include "rules/game_vars.h"

int32_t DIFFICULTY = 1;
int16_t HAD_SKULL = 0;
int16_t IN_SHOOTOUT = 0;
