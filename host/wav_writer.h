// Writes the machine's sound as a WAV file: 8-bit unsigned mono at the card's rate, the
// silence between samples included, so that a sample's place in the file is its virtual
// time since the machine started. The speaker's square wave is mixed in; when the card never
// plays, the file runs at 11025 Hz for the speaker alone. The header is brought up to date
// after every second of sound, so a game that is ended without its exit (the watchdog)
// still leaves a file that plays up to then.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "host/speaker_wave.h"
#include "machine/sound_sink.h"

namespace host {

class WavWriter final : public machine::SoundSink {
public:
    // `lost` hears the first failed write ("PATH: cannot write: REASON") when it happens;
    // nothing more is written after it.
    explicit WavWriter(std::function<void(const std::string&)> lost = {}) : lost_(std::move(lost)) {}
    ~WavWriter() override;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Gives what went wrong, or "".
    std::string Open(const std::string& path);
    // The file keeps the rate of the first sample; every later one is placed by its time.
    void Sample(machine::Nanoseconds at, uint8_t value, machine::Nanoseconds period) override;
    // The file reaches at least the time of the speaker's last change.
    void Speaker(machine::Nanoseconds at, double frequencyHz) override;
    // Completes the header; gives the first failed write ("cannot write: REASON"), or "".
    std::string Close();

private:
    uint64_t IndexAt(machine::Nanoseconds at) const;
    uint8_t Mixed(float card, uint64_t index);
    // Fills the file up to `untilIndex` with the speaker's wave over silence.
    void Pad(uint64_t untilIndex);
    void WriteHeader();
    // Writes the header again once a second of sound has been added since the last time.
    void KeepHeaderCurrent();
    // Notes the first failure of a write, with the system's reason.
    void CheckWrite(bool written);
    bool Writing() const { return file_ && error_.empty(); }

    std::function<void(const std::string&)> lost_;
    std::string path_;
    std::FILE* file_ = nullptr;
    std::string error_;
    machine::Nanoseconds period_ = 0;  // 0 until the first sample
    uint64_t written_ = 0;             // samples in the file, silence included
    uint64_t inHeader_ = 0;            // samples the header on disk counts
    SpeakerWave speaker_;
    // The speaker's last change; written up to once the file's rate is known.
    std::optional<machine::Nanoseconds> speakerUntil_;
};

}  // namespace host
