#include "machine/libc/rand.h"

namespace machine {

namespace {
uint32_t randState = 1;  // as if srand(1) had been called
}

void Srand(uint32_t seed) { randState = seed; }

int Rand() {
    randState = randState * 1103515245u + 12345u;
    return int((randState >> 16) & kRandMax);
}

}  // namespace machine
