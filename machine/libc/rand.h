// The C library's rand() and srand() as the game's compiler gave them: a linear congruential
// generator whose results run 0 to 32767, the same sequence for the same seed.
#pragma once
#include <cstdint>

namespace machine {

constexpr int kRandMax = 32767;

void Srand(uint32_t seed);
int Rand();

}  // namespace machine
