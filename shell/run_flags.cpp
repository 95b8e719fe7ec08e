/*
 * Holds the definition behind the header's extern declaration.
 */
#include "shell/run_flags.h"

uint8_t deviceReady = 0;
