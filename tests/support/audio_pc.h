// A standard PC with a Sound Blaster for the audio tests: the card as the test builds it,
// the game's sound settings as its configuration names them, and the card's output kept.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "audio/sound_settings.h"
#include "machine/hardware/pic.h"
#include "machine/pc.h"
#include "machine/sound_sink.h"
#include "machine/standard_pc.h"

namespace audio_test {

using machine::Nanoseconds;

struct Played {
    Nanoseconds at;
    uint8_t value;
};

class OutputRecorder final : public machine::SoundSink {
public:
    void Sample(Nanoseconds at, uint8_t value, Nanoseconds) override {
        played.push_back({at, value});
    }
    std::vector<uint8_t> Values() const {
        std::vector<uint8_t> values;
        for (const Played& p : played) values.push_back(p.value);
        return values;
    }
    std::vector<Played> played;
};

// What an interrupt test or installation must give back: the masks of both controllers and
// the vectors of the lines the card may use.
struct InterruptSetup {
    uint8_t masterMask, slaveMask;
    std::vector<machine::FarPtr> vectors;
    friend bool operator==(const InterruptSetup&, const InterruptSetup&) = default;
};

class AudioPcTest : public ::testing::Test {
protected:
    static constexpr SoundSettings kConfigured = {0x220, 7, 1, 1};

    void Build(machine::SoundBlasterConfig card = {}, SoundSettings settings = kConfigured) {
        machine::StandardPcConfig config;
        config.machine.timeMode = machine::TimeMode::kFast;
        config.machine.sound = &out;
        config.soundBlaster = card;
        m = &machine::BuildStandardPc(config);
        soundSettings = settings;
    }
    static machine::SoundBlasterConfig CardAt(int irq) {
        machine::SoundBlasterConfig card;
        card.wiring.irq = irq;
        return card;
    }

    InterruptSetup Interrupts() const {
        InterruptSetup setup{m->pic().Mask(0), m->pic().Mask(1), {}};
        for (uint8_t v : {0x0A, 0x0B, 0x0D, 0x0F, 0x71, 0x72})
            setup.vectors.push_back(m->mem().Vector(v));
        return setup;
    }

    // Lets virtual time pass in whatever time mode the machine is in.
    void Wait(Nanoseconds t) {
        Nanoseconds until = m->Now() + t;
        if (m->timeMode() == machine::TimeMode::kManual) {
            m->AdvanceTo(until);
            return;
        }
        while (m->Now() < until) machine::Idle();
    }

    machine::Machine* m = nullptr;
    OutputRecorder out;
};

}  // namespace audio_test
