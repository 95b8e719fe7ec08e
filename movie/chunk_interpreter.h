// The chunk interpreter: one chunk of the stream per MovieStep, frames shown when due, and
// the priming that shows a new movie's first frame at once.
#pragma once
#include <cstdint>

// 0, or -1 once the movie has ended (all read, the ring empty and the sound drained).
int16_t AdvanceChunk();
void PrimeMovie(bool fill, bool fade);
