/*
 * Turns indexed frames, a palette and optional sound into the chunks of a movie stream. The
 * constructor checks the film and sends the palette chunk, each AddFrame sends the sound for that
 * frame's time and then the encoded frame, and Finish sends the sound left over. Emit passes these
 * chunks to the writer and notes their types, because the header lists the types and the frame
 * count. The header is thus complete only at the end, and the caller puts it in front, as
 * EncodeMovie does.
 */
#include "tools/movie_encoder.h"

#include <algorithm>
#include <regex>
#include <stdexcept>
#include <string>

#include "movie/movie_file.h"
#include "movie/palette.h"

namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr uint16_t kVgaMode = 0x13;
constexpr size_t kMostAudioChunk = 0xFFFF;
constexpr size_t kMostFrames = 0xFFFF;

// 8-bit colour components as the DAC's 6-bit values.
Bytes DacColours(const Bytes& palette) {
    // Dropping the low two bits maps 0 to 255 onto 0 to 63: 255 gives 63, 130 gives 32.
    Bytes dac(palette.size());
    std::transform(palette.begin(), palette.end(), dac.begin(),
                   [](uint8_t v) { return uint8_t(v >> 2); });
    return dac;
}

// Sample positions of frame boundaries: frame i's sound is samples [Start(i), Start(i + 1)).
size_t SoundStart(size_t frame, uint32_t sampleRate, uint32_t rate) {
    // `rate` is frames a second x 256. Rounding positions instead of lengths keeps errors from
    // adding up: at 11000 Hz and 15 frames a second (3840) the boundaries are 0, 733, 1466 and
    // 2200, so the frames get 733, 733 and 734 samples.
    return size_t(uint64_t(frame) * sampleRate * 256 / rate);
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
    // The whole rate is in the low byte, the denominator from bit 8 and the numerator from bit 12.
    // "12.5" is 12 with 1/2, which gives 0x120C.
    return uint16_t(whole | denominator << 8 | numerator << 12);
}

uint32_t RateOf(uint16_t rateCode) { return uint32_t(TimingFromRateCode(rateCode).rate); }

MovieEncoder::MovieEncoder(int width, int height, uint16_t rateCode, FrameLayout layout,
                           const FilmPalette& palette, SoundSource* sound, ChunkWriter write)
    : width_(width),
      height_(height),
      rateCode_(rateCode),
      rate_(RateOf(rateCode)),
      layout_(layout),
      sound_(sound),
      write_(std::move(write)) {
    if (width <= 0 || height <= 0 || width > kScreenWidth || height > kScreenHeight)
        throw std::invalid_argument("frames of " + std::to_string(width) + " x " +
                                    std::to_string(height) +
                                    " pixels do not fit the 320 x 200 screen");
    // EncodeMovie takes the rate code straight from its options, so the rate is checked here as
    // well, in its x 256 form: 256 to 7680.
    if (rate_ < kSlowestRate * 256 || rate_ > kFastestRate * 256)
        throw std::invalid_argument("the frame rate must be 1 to 30 frames a second");
    if (sound_) {
        audioType_ = AudioChunkType(sound_->rate());
        if (!audioType_)
            throw std::invalid_argument("sound at " + std::to_string(sound_->rate()) +
                                        " Hz; the card plays film sound at 8000 or 11000 Hz");
        // Noted before a sample is read, so the header lists the audio type even if the source
        // turns out empty.
        types_.push_back(audioType_);
    }
    Bytes dac = DacColours(palette.colours);
    // A shorter palette is padded with black, so that a full chunk has its 256 entries to take.
    dac.resize(768, 0);
    uint16_t type = palette.fullChunk ? kFullPaletteChunk : kPartialPaletteChunk;
    Emit(type, palette.fullChunk
                   ? FullPaletteData(dac.data())
                   : PartialPaletteData(palette.first, palette.count,
                                        dac.data() + 3 * size_t(palette.first)));
}

void MovieEncoder::Emit(uint16_t type, const Bytes& data) {
    Bytes chunk;
    AppendChunk(chunk, type, data);
    write_(chunk);
    if (std::find(types_.begin(), types_.end(), type) == types_.end()) types_.push_back(type);
}

void MovieEncoder::AddSound(size_t samples) {
    Bytes block;
    while (samples > 0) {
        // A request is for at most 65535 samples, so 70000 go out as 65535 and 4465 if the source
        // fills each one. A short read only makes a smaller chunk; an empty one ends the loop.
        block.resize(std::min(samples, kMostAudioChunk));
        block.resize(sound_->Read(block.data(), block.size()));
        if (block.empty()) return;
        samples -= block.size();
        Emit(audioType_, block);
    }
}

void MovieEncoder::AddFrame(const Bytes& pixels) {
    if (frames_ == kMostFrames) throw std::invalid_argument("more than 65535 frames");
    if (sound_)
        AddSound(SoundStart(frames_ + 1, sound_->rate(), rate_) -
                 SoundStart(frames_, sound_->rate(), rate_));
    EncodedFrame encoded;
    try {
        // The first frame has no picture before it to differ from and passes null.
        encoded = EncodeFrame(layout_, pixels.data(), frames_ ? previous_.data() : nullptr,
                              width_, height_);
    } catch (const FrameEncodeError& e) {
        throw FrameEncodeError("frame " + std::to_string(frames_ + 1) + ": " + e.what());
    }
    Emit(encoded.chunkType, encoded.data);
    previous_ = pixels;
    ++frames_;
}

Bytes MovieEncoder::Finish() {
    if (frames_ == 0) throw std::invalid_argument("no frames to encode");
    // SIZE_MAX is more than a source holds, so AddSound runs until a read comes back empty.
    if (sound_) AddSound(SIZE_MAX);
    MovieHeaderFields header;
    // AddFrame refuses a frame after the 65535th, so the count fits the 16 bits.
    header.frameCount = uint16_t(frames_);
    header.rateCode = rateCode_;
    header.videoMode = kVgaMode;
    header.width = uint16_t(width_);
    header.height = uint16_t(height_);
    header.types = types_;
    std::sort(header.types.begin(), header.types.end());
    Bytes chunk;
    AppendChunk(chunk, 0, HeaderChunkData(header));
    return chunk;
}

Bytes EncodeMovie(const FrameSequence& sequence, const EncodeOptions& options,
                  const WavSound* sound) {
    if (sequence.palette.size() > 768 || sequence.palette.empty())
        throw std::invalid_argument("the palette must have 1 to 256 colours");
    FilmPalette palette;
    std::copy(sequence.palette.begin(), sequence.palette.end(), palette.colours.begin());
    palette.fullChunk = !options.partialPalette;
    palette.count = uint16_t(palette.fullChunk ? 256 : sequence.palette.size() / 3);
    // The encoder keeps just a pointer to the sound source, so `samples` is declared before it and
    // outlives it.
    std::optional<SoundSamples> samples;
    if (sound) samples.emplace(sound->sampleRate, sound->samples);
    Bytes body;
    MovieEncoder encoder(sequence.width, sequence.height, options.rateCode, options.layout,
                         palette, samples ? &*samples : nullptr,
                         [&](const Bytes& chunk) { body.insert(body.end(), chunk.begin(), chunk.end()); });
    for (const Bytes& frame : sequence.frames) encoder.AddFrame(frame);
    Bytes stream = encoder.Finish();
    stream.insert(stream.end(), body.begin(), body.end());
    return stream;
}
