// The machine's sound to two places at once: the sound device and the --audio-out file.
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
    void Speaker(machine::Nanoseconds at, double frequencyHz) override {
        first_.Speaker(at, frequencyHz);
        second_.Speaker(at, frequencyHz);
    }

private:
    machine::SoundSink& first_;
    machine::SoundSink& second_;
};

// Where the machine's sound goes when it may go to either or both (each may be null); a tee
// made here is kept to the end of the process.
inline machine::SoundSink* BothSinks(machine::SoundSink* first, machine::SoundSink* second) {
    if (!first) return second;
    if (!second) return first;
    return new SoundTee(*first, *second);
}

}  // namespace host
