#include "rules/pick_fresh.h"

#include "machine/libc/rand.h"

int16_t lastPick = 0;

int16_t PickFresh(int16_t count, int16_t* bits) {
    const uint16_t all = uint16_t(65535u >> (16 - count));
    const uint16_t set = uint16_t(*bits);
    // Only the alternatives' own bits count: stray higher bits (a hand-edited saved game)
    // must not keep a full set from starting over, or the search below would never end.
    if ((set & all) == all) *bits = 0;
    int16_t i = int16_t(machine::Rand() % count);
    int wraps = 0;
    while ((uint16_t(*bits) & (1u << i)) || i == lastPick) {
        if (++i == count) {
            i = 0;
            // From the second wrap on the last pick may be taken again: it may be the only
            // one left.
            if (++wraps >= 2) lastPick = -1;
        }
    }
    *bits = int16_t(uint16_t(*bits) | (1u << i));
    lastPick = i;
    return i;
}
