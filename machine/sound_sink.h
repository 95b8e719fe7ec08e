// Where the sound card's output goes: the host plays it or writes it to a file.
#pragma once
#include <cstdint>

#include "machine/types.h"

namespace machine {

class SoundSink {
public:
    virtual ~SoundSink() = default;
    // One 8-bit unsigned mono sample leaves the card at virtual time `at`; `period` is the
    // card's sample period at that moment. Silence between samples is not sent.
    virtual void Sample(Nanoseconds at, uint8_t value, Nanoseconds period) = 0;
};

}  // namespace machine
