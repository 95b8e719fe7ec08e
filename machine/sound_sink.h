// Where the machine's sound goes, the card's samples and the speaker's tone: the host plays
// it or writes it to a file.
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
    // From virtual time `at` the speaker sounds a square wave of `frequencyHz` (0: silent).
    // Sent only when what it sounds changes; a sink that keeps only the card ignores it.
    virtual void Speaker(Nanoseconds /*at*/, double /*frequencyHz*/) {}
};

}  // namespace machine
