#include "rules/pick_fresh.h"

#include "machine/libc/rand.h"

int16_t PickFresh(int16_t count, int16_t* bits) {
    const int16_t all = int16_t(255 >> (8 - count));
    // Only the alternatives' own bits count: stray higher bits (a hand-edited saved game)
    // must not keep a full set from starting over, or the search below would never end.
    if ((*bits & all) == all) *bits = 0;
    int16_t i = int16_t(int32_t(machine::Rand()) * count / 32768);
    while (*bits & (1 << i)) {
        if (++i == count) i = 0;
    }
    *bits = int16_t(*bits | (1 << i));
    return int16_t(2 * i);
}
