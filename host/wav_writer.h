// Writes the sound card's output as a WAV file: 8-bit unsigned mono at the card's rate, the
// silence between samples included, so that a sample's place in the file is its virtual
// time since the machine started.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "machine/sound_sink.h"

namespace host {

class WavWriter final : public machine::SoundSink {
public:
    WavWriter() = default;
    ~WavWriter() override;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Gives what went wrong, or "".
    std::string Open(const std::string& path);
    // The file keeps the rate of the first sample; every later one is placed by its time.
    void Sample(machine::Nanoseconds at, uint8_t value, machine::Nanoseconds period) override;
    // Completes the header; gives what went wrong, or "".
    std::string Close();

private:
    void Pad(uint64_t untilIndex);
    void WriteHeader();

    std::string path_;
    std::FILE* file_ = nullptr;
    machine::Nanoseconds period_ = 0;  // 0 until the first sample
    uint64_t written_ = 0;             // samples in the file, silence included
};

}  // namespace host
