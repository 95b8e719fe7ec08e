// The PC speaker's square wave as the machine's sound output describes it, and the one place
// where it joins the card's sound: the sound device's mixer and the WAV writer both take the
// speaker from here.
#pragma once
#include <deque>

#include "machine/types.h"

namespace host {

class SpeakerWave {
public:
    // The tone from `at` on (0 Hz: silent); changes come in the order of their times.
    void Change(machine::Nanoseconds at, double hz) { coming_.push_back({at, hz}); }
    // The card's level (-1..1) at virtual time `t` with the speaker's wave added; `t` never
    // goes back between calls.
    float Mix(float card, machine::Nanoseconds t);

private:
    struct Tone {
        machine::Nanoseconds from;
        double hz;
    };
    std::deque<Tone> coming_;  // changes not yet reached
    Tone tone_{0, 0};
};

}  // namespace host
