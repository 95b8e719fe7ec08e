// A film's sound from any sound or film file FFmpeg reads (WAV of any sample size, channel
// count and rate included), as the card plays it: 8-bit unsigned mono at 8000 or 11000 Hz.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/film/media_decoder.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

struct AVFrame;
struct SwrContext;

// The rates the card plays film sound at, as a movie's audio chunk type names them.
constexpr uint32_t kFilmSoundRates[] = {11000, 8000};

// Samples a second the card really plays at one of those rates: its time constant
// 256 - 1000000 / rate gives 1000000 / (1000000 / rate), 8000 Hz or 11111.1 Hz.
constexpr double CardSampleRate(uint32_t rate) { return 1e6 / double(1000000 / rate); }

// Samples handed out a block at a time, so that a sound of any length is read in bounded
// memory.
class SoundSource {
public:
    virtual ~SoundSource() = default;
    // Up to `count` samples into `out`; fewer only at the end. They are played at
    // CardSampleRate(rate()).
    virtual size_t Read(uint8_t* out, size_t count) = 0;
    virtual uint32_t rate() const = 0;
};

class SoundFileReader final : public SoundSource {
public:
    // `rate` 0 keeps the file's own rate when the card plays it, else takes 11000 Hz. A
    // film's sound is made at CardSampleRate(rate); `atNominalRate` makes exactly `rate`
    // samples a second instead (the sound effects' files keep that).
    // Throws std::runtime_error naming the file, here or from Read (a rate changed midway to
    // one that cannot be converted).
    SoundFileReader(const std::string& path, uint32_t rate, bool atNominalRate = false);
    ~SoundFileReader() override;

    size_t Read(uint8_t* out, size_t count) override;
    uint32_t rate() const override { return rate_; }

private:
    void SetUp(const AVChannelLayout& layout, int format, int sourceRate);
    void Follow(const AVFrame& frame);
    void Convert(const uint8_t* const* input, int samples);

    // What the resampler is set up for.
    struct Input {
        AVChannelLayout layout = {};
        int format = -1;
        int rate = 0;
    };

    MediaDecoder decoder_;
    std::string path_;
    SwrContext* resampler_ = nullptr;
    Input input_;
    uint32_t rate_;
    int played_;  // samples a second the resampler makes
    std::vector<uint8_t> ready_;  // converted, not yet handed out
    size_t readyAt_ = 0;
    bool ended_ = false;
};

// Samples already in memory.
class SoundSamples final : public SoundSource {
public:
    SoundSamples(uint32_t rate, const std::vector<uint8_t>& samples)
        : rate_(rate), samples_(samples) {}
    size_t Read(uint8_t* out, size_t count) override;
    uint32_t rate() const override { return rate_; }

private:
    uint32_t rate_;
    const std::vector<uint8_t>& samples_;
    size_t at_ = 0;
};
