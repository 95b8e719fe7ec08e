// The sound as the host plays it: the card's 8-bit samples, each at its own virtual time,
// resampled to the device's rate by linear interpolation, with the PC speaker's square wave
// mixed in (speaker_wave.h) and the volume applied. When the card stops sending, the level
// glides to zero in a few milliseconds, so the end of the game's sound makes no click.
#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "host/speaker_wave.h"
#include "machine/sound_sink.h"
#include "machine/types.h"

namespace host {

class SoundMixer final : public machine::SoundSink {
public:
    // `volume` in per cent.
    SoundMixer(int deviceRate, uint32_t volume);

    void Sample(machine::Nanoseconds at, uint8_t value, machine::Nanoseconds period) override;
    void Speaker(machine::Nanoseconds at, double frequencyHz) override {
        speaker_.Change(at, frequencyHz);
    }

    // Appends the device's samples from the last call's end up to virtual time `until`.
    void RenderUntil(machine::Nanoseconds until, std::vector<int16_t>& out);

    int deviceRate() const { return rate_; }
    // From the next rendered sample on.
    void SetVolume(uint32_t volume) { gain_ = float(volume) / 100.0f; }

private:
    struct CardSample {
        machine::Nanoseconds at;
        machine::Nanoseconds period;
        uint8_t value;
    };
    machine::Nanoseconds OutputTime(int64_t index) const;
    float CardLevel(machine::Nanoseconds t);

    int rate_;
    float gain_;
    std::deque<CardSample> card_;
    int64_t nextIndex_ = 0;  // device sample number of the next output
    float level_ = 0;        // the card's last level, -1..1
    SpeakerWave speaker_;
};

}  // namespace host
