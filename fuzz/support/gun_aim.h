// The player's gun as the light-gun targets move it: one pull an input, aimed where the
// input's length says, so that the fuzzer tries every aim of the target's table.
#pragma once
#include <cstddef>

#include "machine/machine.h"

namespace fuzz {

struct Aim {
    int x, y;
    bool onScreen;
};

template <size_t N>
const Aim& AimFor(const Aim (&aims)[N], size_t inputSize) {
    return aims[inputSize % N];
}

inline void PointGun(const Aim& aim) {
    machine::HostInput& input = machine::Machine::Current().input();
    input.x = aim.x;
    input.y = aim.y;
    input.onScreen = aim.onScreen;
}

inline void HoldTrigger(bool down) { machine::Machine::Current().input().left = down; }

}  // namespace fuzz
