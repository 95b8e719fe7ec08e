/*
 * Defines the run flags in their starting state: nothing set up yet.
 */
#include "base/run_flags.h"

uint8_t timerHooked = 0;
uint8_t deviceReady = 0;
uint8_t libraryOpen = 0;
uint8_t videoModeSet = 0;
uint8_t exitState = kRunning;
