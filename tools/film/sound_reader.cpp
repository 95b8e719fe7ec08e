#include "tools/film/sound_reader.h"

#include "tools/file_bytes.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// The rates recordings are made at. The resampler's set-up grows with the rate (a header's
// 700 MHz held it for 12 s), and its output with the card's rate over the source's (a
// 1 Hz header made 11,000 samples of each one), so a sound outside them is refused.
constexpr int kLowestSourceRate = 1000;
constexpr int kHighestSourceRate = 192000;

uint32_t CardRate(uint32_t wanted, int sourceRate) {
    if (wanted != 0) return wanted;
    for (uint32_t rate : kFilmSoundRates)
        if (int(rate) == sourceRate) return rate;
    return kFilmSoundRates[0];
}

}  // namespace

SoundFileReader::SoundFileReader(const std::string& path, uint32_t rate, bool atNominalRate)
    : decoder_(path, MediaKind::kSound),
      path_(path),
      rate_(CardRate(rate, decoder_.codec()->sample_rate)),
      played_(atNominalRate ? int(rate_) : int(std::lround(CardSampleRate(rate_)))) {
    const AVCodecContext* codec = decoder_.codec();
    try {
        SetUp(codec->ch_layout, codec->sample_fmt, codec->sample_rate);
    } catch (...) {
        swr_free(&resampler_);  // no destructor runs for a constructor that throws
        throw;
    }
}

void SoundFileReader::SetUp(const AVChannelLayout& layout, int format, int sourceRate) {
    if (sourceRate < kLowestSourceRate || sourceRate > kHighestSourceRate)
        throw std::runtime_error(ShownName(path_, false) + ": its sound's rate of " +
                                 std::to_string(sourceRate) + " Hz cannot be converted (" +
                                 std::to_string(kLowestSourceRate) + " to " +
                                 std::to_string(kHighestSourceRate) + " Hz)");
    swr_free(&resampler_);
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    // av_channel_layout_copy frees what its target holds: it must start empty.
    AVChannelLayout source = {};
    int error = layout.order == AV_CHANNEL_ORDER_UNSPEC
                    ? (av_channel_layout_default(&source, layout.nb_channels), 0)
                    : av_channel_layout_copy(&source, &layout);
    if (error >= 0)
        error = swr_alloc_set_opts2(&resampler_, &mono, AV_SAMPLE_FMT_U8, played_, &source,
                                    AVSampleFormat(format), sourceRate, 0, nullptr);
    if (error >= 0) error = swr_init(resampler_);
    if (error >= 0) error = av_channel_layout_copy(&input_.layout, &layout);
    av_channel_layout_uninit(&source);
    if (error < 0)
        throw std::runtime_error(ShownName(path_, false) + ": its sound cannot be converted (" +
                                 MediaErrorText(error) + ")");
    input_.format = format;
    input_.rate = sourceRate;
}

// A stream may change its channels, sample format or rate midway (two files joined): what the
// old set-up still holds comes out first, then the resampler starts again for the new one.
void SoundFileReader::Follow(const AVFrame& frame) {
    if (frame.format == input_.format && frame.sample_rate == input_.rate &&
        av_channel_layout_compare(&frame.ch_layout, &input_.layout) == 0)
        return;
    Convert(nullptr, 0);
    SetUp(frame.ch_layout, frame.format, frame.sample_rate);
}

SoundFileReader::~SoundFileReader() {
    swr_free(&resampler_);
    av_channel_layout_uninit(&input_.layout);
}

void SoundFileReader::Convert(const uint8_t* const* input, int samples) {
    int room = swr_get_out_samples(resampler_, samples);
    if (room <= 0) return;
    ready_.erase(ready_.begin(), ready_.begin() + long(readyAt_));
    readyAt_ = 0;
    size_t old = ready_.size();
    ready_.resize(old + size_t(room));
    uint8_t* out = ready_.data() + old;
    int made = swr_convert(resampler_, &out, room, const_cast<const uint8_t**>(input), samples);
    ready_.resize(old + size_t(std::max(made, 0)));
}

size_t SoundFileReader::Read(uint8_t* out, size_t count) {
    size_t given = 0;
    while (given < count) {
        if (readyAt_ < ready_.size()) {
            size_t n = std::min(count - given, ready_.size() - readyAt_);
            std::memcpy(out + given, ready_.data() + readyAt_, n);
            readyAt_ += n;
            given += n;
            continue;
        }
        if (ended_) break;
        if (AVFrame* frame = decoder_.Next()) {
            Follow(*frame);
            Convert(frame->extended_data, frame->nb_samples);
        } else {
            Convert(nullptr, 0);  // what the resampler still holds
            ended_ = true;
        }
    }
    return given;
}

size_t SoundSamples::Read(uint8_t* out, size_t count) {
    size_t n = std::min(count, samples_.size() - at_);
    std::memcpy(out, samples_.data() + at_, n);
    at_ += n;
    return n;
}
