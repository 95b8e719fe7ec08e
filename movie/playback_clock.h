// The playback clock, in periods of the 1193182 Hz timer input.
#pragma once
#include <cstdint>

uint32_t MovieClock();
// The audio stream reports how long the sound was silent when it restarts.
void AddAudioStall(uint32_t delta);
