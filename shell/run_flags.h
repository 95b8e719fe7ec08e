// Run flags of the main sequence: each starts at 0 and is set once, as start-up gets further.
#pragma once
#include <cstdint>

// The input device's Start succeeded: the scene loop may run, and every way out calls Stop.
extern uint8_t deviceReady;
