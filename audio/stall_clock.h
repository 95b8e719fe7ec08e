// What the audio stream needs of the playback clock, which the movie player keeps: the time
// a stall of the sound begins, and how long it lasted when the sound restarts. Declared here,
// below the player, so that the stream does not reach up for it.
#pragma once
#include <cstdint>

// The playback clock, in periods of the 1193182 Hz timer input.
uint32_t MovieClock();
// The audio stream reports how long the sound was silent when it restarts.
void AddAudioStall(uint32_t delta);
