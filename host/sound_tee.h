// The card's output to two places at once: the sound device and the --audio-out file.
#pragma once
#include "machine/sound_sink.h"

namespace host {

class SoundTee final : public machine::SoundSink {
public:
    SoundTee(machine::SoundSink& first, machine::SoundSink& second)
        : first_(first), second_(second) {}
    void Sample(machine::Nanoseconds at, uint8_t value, machine::Nanoseconds period) override {
        first_.Sample(at, value, period);
        second_.Sample(at, value, period);
    }

private:
    machine::SoundSink& first_;
    machine::SoundSink& second_;
};

// Where the card's output goes when it may go to either or both (each may be null); a tee
// made here is kept to the end of the process.
inline machine::SoundSink* BothSinks(machine::SoundSink* first, machine::SoundSink* second) {
    if (!first) return second;
    if (!second) return first;
    return new SoundTee(*first, *second);
}

}  // namespace host
