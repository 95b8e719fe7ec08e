// The playback clock, in periods of the 1193182 Hz timer input: the high word counts BIOS
// ticks since the clock was based, the low word the position within the current tick.
#pragma once
#include <cstdint>

#include "audio/stall_clock.h"  // MovieClock, AddAudioStall

// Points the clock at the BIOS tick count and bases it there (player start).
void StartClock();
// Bases the clock anew at the current tick and forgets any pause (end of priming).
void RebaseClock();
// Keeps the time left until the next frame across a pause, and holds the sound meanwhile.
void PauseClock();
void ResumeClock();
