#include "tools/film/movie_encoder.h"

#include <algorithm>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>

#include "movie/movie_file.h"
#include "movie/palette.h"
#include "movie/stream_reader.h"

namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr uint16_t kVgaMode = 0x13;
constexpr size_t kMostAudioChunk = 0xFFFF;
constexpr size_t kMostFrames = 0xFFFF;

// 8-bit colour components as the DAC's 6-bit values.
Bytes DacColours(const Bytes& palette) {
    Bytes dac(palette.size());
    std::transform(palette.begin(), palette.end(), dac.begin(),
                   [](uint8_t v) { return uint8_t(v >> 2); });
    return dac;
}

// The card's sample at which frame `frame` begins, at `rate` frames a second x 256.
uint64_t SoundStart(size_t frame, uint32_t soundRate, uint32_t rate) {
    const uint64_t divisor = 1000000 / soundRate;  // the card's sample period in microseconds
    return uint64_t(frame) * 1000000 * 256 / (divisor * rate);
}

// How far a frame's sound goes out ahead of it: the player feeds sound only while no frame
// waits, and a frame waits up to a period for its time, so the card must hold enough to play
// through that and through the block it is on, 1024 samples long, and the one after it
// (which either build starts only with its bytes queued), with room for a slow decode.
constexpr uint64_t kSoundLeadSamples = 3 * 1024;

// Frames encoded at once; beyond them more may be held, encoded, for the sound that goes
// out ahead of them.
size_t EncodingThreads() { return std::max(1u, std::min(4u, std::thread::hardware_concurrency())); }

// The frame in `layout`, or, when that is longer than the ring's slack (where the player
// could not draw it whole), in the smallest layout that fits.
EncodedFrame EncodeWithinSlack(FrameLayout layout, const Bytes& pixels, const Bytes& previous,
                               int width, int height, size_t number) {
    const size_t slack = SlackSizeFor(uint16_t(width), uint16_t(height));
    const uint8_t* before = previous.empty() ? nullptr : previous.data();
    try {
        EncodedFrame frame = EncodeFrame(layout, pixels.data(), before, width, height);
        if (frame.data.size() > slack && layout != FrameLayout::kAuto)
            frame = EncodeFrame(FrameLayout::kAuto, pixels.data(), before, width, height);
        if (frame.data.size() > slack)
            throw FrameEncodeError("it takes " + std::to_string(frame.data.size()) +
                                   " bytes, more than the " + std::to_string(slack) +
                                   " the player's ring can hold after its end");
        return frame;
    } catch (const FrameEncodeError& e) {
        throw FrameEncodeError("frame " + std::to_string(number) + ": " + e.what());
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

uint32_t RateOf(uint16_t rateCode) { return uint32_t(TimingFromRateCode(rateCode).rate); }

MovieEncoder::MovieEncoder(int width, int height, uint16_t rateCode, FrameLayout layout,
                           const FilmPalette& palette, SoundSource* sound, ChunkWriter write)
    : width_(width),
      height_(height),
      rateCode_(rateCode),
      rate_(RateOf(rateCode)),
      layout_(layout),
      sound_(sound),
      write_(std::move(write)),
      mostHeld_(2 * EncodingThreads()) {
    if (width <= 0 || height <= 0 || width > kScreenWidth || height > kScreenHeight)
        throw std::invalid_argument("frames of " + std::to_string(width) + " x " +
                                    std::to_string(height) +
                                    " pixels do not fit the 320 x 200 screen");
    if (rate_ < kSlowestRate * 256 || rate_ > kFastestRate * 256)
        throw std::invalid_argument("the frame rate must be 1 to 30 frames a second");
    if (sound_) {
        audioType_ = AudioChunkType(sound_->rate());
        if (!audioType_)
            throw std::invalid_argument("sound at " + std::to_string(sound_->rate()) +
                                        " Hz; the card plays film sound at 8000 or 11000 Hz");
        types_.push_back(audioType_);
        // Enough frames are held that the sound ahead of the oldest is within the film.
        const uint64_t leadFrames = kSoundLeadSamples / std::max<uint64_t>(1, SoundStart(1, sound_->rate(), rate_));
        mostHeld_ = std::max<size_t>(mostHeld_, size_t(leadFrames) + 2);
    }
    Bytes dac = DacColours(palette.colours);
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

void MovieEncoder::AddSoundUntil(uint64_t until) {
    Bytes block;
    while (!soundEnded_ && soundWritten_ < until) {
        block.resize(size_t(std::min<uint64_t>(until - soundWritten_, kMostAudioChunk)));
        block.resize(sound_->Read(block.data(), block.size()));
        if (block.empty()) {
            soundEnded_ = true;
            return;
        }
        soundWritten_ += block.size();
        Emit(audioType_, block);
    }
}

void MovieEncoder::AddFrame(const Bytes& pixels) {
    if (frames_ == kMostFrames) throw std::invalid_argument("more than 65535 frames");
    if (held_.size() >= EncodingThreads()) held_[held_.size() - EncodingThreads()].wait();
    held_.push_back(std::async(std::launch::async, EncodeWithinSlack, layout_, pixels,
                               frames_ ? previous_ : Bytes{}, width_, height_, frames_ + 1));
    previous_ = pixels;
    ++frames_;
    while (held_.size() > mostHeld_) EmitOldest();
}

// The oldest frame held, after the sound due ahead of it; all of the film's sound before
// the last frame, which is known only once every frame is in.
void MovieEncoder::EmitOldest() {
    EncodedFrame encoded = held_.front().get();
    held_.pop_front();
    if (sound_)
        AddSoundUntil(std::min(SoundStart(emitted_ + 1, sound_->rate(), rate_) + kSoundLeadSamples,
                               SoundStart(frames_, sound_->rate(), rate_)));
    Emit(encoded.chunkType, encoded.data);
    ++emitted_;
}

Bytes MovieEncoder::Finish() {
    if (frames_ == 0) throw std::invalid_argument("no frames to encode");
    while (!held_.empty()) EmitOldest();
    // The sound ends with the last frame's time, so the film ends with its picture.
    if (sound_) AddSoundUntil(SoundStart(frames_, sound_->rate(), rate_));
    MovieHeaderFields header;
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
    std::optional<SoundSamples> samples;
    if (sound) samples.emplace(sound->sampleRate, sound->samples);
    Bytes body;
    MovieEncoder encoder(sequence.width, sequence.height, options.rateCode, options.layout,
                         palette, samples ? &*samples : nullptr,
                         [&](const Bytes& chunk) { body.insert(body.end(), chunk.begin(), chunk.end()); });
    for (const Bytes& frame : sequence.frames) encoder.AddFrame(frame);
    Bytes movie = encoder.Finish();
    movie.insert(movie.end(), body.begin(), body.end());
    return movie;
}
