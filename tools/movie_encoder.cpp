#include "tools/movie_encoder.h"

#include <algorithm>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>

#include "movie/movie_file.h"
#include "movie/palette.h"

namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr uint16_t kVgaMode = 0x13;
constexpr size_t kMostAudioChunk = 0xFFFF;

// 8-bit colour components as the DAC's 6-bit values.
Bytes DacColours(const Bytes& palette) {
    Bytes dac(palette.size());
    std::transform(palette.begin(), palette.end(), dac.begin(),
                   [](uint8_t v) { return uint8_t(v >> 2); });
    return dac;
}

// Sample positions of frame boundaries: frame i's sound is samples [Start(i), Start(i + 1)).
size_t SoundStart(size_t frame, uint32_t sampleRate, uint16_t rate) {
    return size_t(uint64_t(frame) * sampleRate * 256 / rate);
}

void AppendSound(Bytes& stream, uint16_t type, const Bytes& samples, size_t from, size_t to) {
    for (size_t at = from; at < to; at += kMostAudioChunk) {
        size_t end = std::min(to, at + kMostAudioChunk);
        AppendChunk(stream, type, Bytes(samples.begin() + long(at), samples.begin() + long(end)));
    }
}

}  // namespace

std::optional<uint16_t> ParseRateCode(const std::string& text) {
    static const std::regex kRate(R"(^(\d{1,3})(?:\+(\d{1,2})/(\d{1,2})|(\.5))?$)");
    std::smatch m;
    if (!std::regex_match(text, m, kRate)) return std::nullopt;
    unsigned whole = unsigned(std::stoul(m[1]));
    unsigned numerator = m[2].matched ? unsigned(std::stoul(m[2])) : m[4].matched ? 1 : 0;
    unsigned denominator = m[3].matched ? unsigned(std::stoul(m[3])) : m[4].matched ? 2 : 0;
    // The fraction must be a proper one the rate code can hold, and the rate one the games
    // step through: above 30 frames a second a frame would take no scene frame at all.
    if (denominator > 15 || (denominator != 0 && numerator >= denominator) ||
        whole < kSlowestRate || whole > kFastestRate ||
        (whole == kFastestRate && numerator != 0))
        return std::nullopt;
    return uint16_t(whole | denominator << 8 | numerator << 12);
}

Bytes EncodeMovie(const FrameSequence& sequence, const EncodeOptions& options,
                  const WavSound* sound) {
    if (sequence.frames.empty()) throw std::invalid_argument("no frames to encode");
    if (sequence.width > kScreenWidth || sequence.height > kScreenHeight)
        throw std::invalid_argument("frames of " + std::to_string(sequence.width) + " x " +
                                    std::to_string(sequence.height) +
                                    " pixels do not fit the 320 x 200 screen");
    if (sequence.frames.size() > 0xFFFF) throw std::invalid_argument("more than 65535 frames");
    if (sequence.palette.size() > 768 || sequence.palette.empty())
        throw std::invalid_argument("the palette must have 1 to 256 colours");
    MovieTiming timing = TimingFromRateCode(options.rateCode);
    if (timing.rate < kSlowestRate * 256 || timing.rate > kFastestRate * 256)
        throw std::invalid_argument("the frame rate must be 1 to 30 frames a second");

    Bytes body;
    std::set<uint16_t> types;
    uint16_t entries = uint16_t(sequence.palette.size() / 3);
    Bytes colours = DacColours(sequence.palette);
    colours.resize(768, 0);
    uint16_t paletteType = options.partialPalette ? kPartialPaletteChunk : kFullPaletteChunk;
    AppendChunk(body, paletteType,
                options.partialPalette ? PartialPaletteData(0, entries, colours.data())
                                       : FullPaletteData(colours.data()));
    types.insert(paletteType);

    uint16_t audioType = sound ? AudioChunkType(sound->sampleRate) : 0;
    if (audioType) types.insert(audioType);
    const Bytes* previous = nullptr;
    for (size_t i = 0; i < sequence.frames.size(); ++i) {
        const Bytes& frame = sequence.frames[i];
        if (audioType) {
            size_t from =
                std::min(sound->samples.size(), SoundStart(i, sound->sampleRate, timing.rate));
            size_t to =
                std::min(sound->samples.size(), SoundStart(i + 1, sound->sampleRate, timing.rate));
            AppendSound(body, audioType, sound->samples, from, to);
        }
        EncodedFrame encoded;
        try {
            encoded =
                EncodeFrame(options.layout, frame.data(), previous ? previous->data() : nullptr,
                            sequence.width, sequence.height);
        } catch (const FrameEncodeError& e) {
            throw FrameEncodeError("frame " + std::to_string(i + 1) + ": " + e.what());
        }
        AppendChunk(body, encoded.chunkType, encoded.data);
        types.insert(encoded.chunkType);
        previous = &frame;
    }
    if (audioType) {
        size_t rest = std::min(sound->samples.size(),
                               SoundStart(sequence.frames.size(), sound->sampleRate, timing.rate));
        AppendSound(body, audioType, sound->samples, rest, sound->samples.size());
    }

    MovieHeaderFields header;
    header.frameCount = uint16_t(sequence.frames.size());
    header.rateCode = options.rateCode;
    header.videoMode = kVgaMode;
    header.width = uint16_t(sequence.width);
    header.height = uint16_t(sequence.height);
    header.types.assign(types.begin(), types.end());
    Bytes stream;
    AppendChunk(stream, 0, HeaderChunkData(header));
    stream.insert(stream.end(), body.begin(), body.end());
    return stream;
}
