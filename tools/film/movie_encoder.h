// Makes a movie stream from indexed frames, their palette and optional sound, a frame at a
// time: the chunks go out as they are made, so a film of any length takes a few frames of
// memory.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "tools/film/film_palette.h"
#include "tools/film/frame_encoder.h"
#include "tools/film/movie_writer.h"
#include "tools/film/sound_reader.h"
#include "tools/film/wav_sound.h"

// Frame rates the games can play, in whole frames a second.
constexpr unsigned kSlowestRate = 1;
constexpr unsigned kFastestRate = 30;

// The rate code for "N", "N.5" or "N+A/B" frames per second, from 1 to 30; nullopt when the
// text is none of these.
std::optional<uint16_t> ParseRateCode(const std::string& text);
// The rate code's frames per second x 256, as the player derives it.
uint32_t RateOf(uint16_t rateCode);

class MovieEncoder {
public:
    using ChunkWriter = std::function<void(const Bytes& chunk)>;

    // Frames are `width` x `height` pixels. The palette chunk goes out at once. Throws
    // std::invalid_argument with a message for the user when the film cannot play.
    MovieEncoder(int width, int height, uint16_t rateCode, FrameLayout layout,
                 const FilmPalette& palette, SoundSource* sound, ChunkWriter write);

    // Frames are encoded on several threads and go out in order, each after the sound that
    // is due by then, a few frames later. Throws FrameEncodeError naming the frame when no
    // layout can carry it within the ring's slack.
    void AddFrame(const Bytes& pixels);
    // The frames still held and the film's sound up to its end; gives the header chunk,
    // which goes before all the others.
    Bytes Finish();

    size_t frames() const { return frames_; }

private:
    // The sound up to sample `until` of the card's rate, as far as the source has it.
    void AddSoundUntil(uint64_t until);
    void EmitOldest();
    void Emit(uint16_t type, const Bytes& data);

    int width_, height_;
    uint16_t rateCode_;
    uint32_t rate_;
    FrameLayout layout_;
    SoundSource* sound_;
    uint16_t audioType_ = 0;
    ChunkWriter write_;
    std::vector<uint16_t> types_;
    Bytes previous_;  // the screen pixels of the frame before
    size_t frames_ = 0;  // frames added
    size_t emitted_ = 0;
    uint64_t soundWritten_ = 0;  // samples
    bool soundEnded_ = false;
    size_t mostHeld_;            // frames encoding or waiting for their sound
    std::deque<std::future<EncodedFrame>> held_;
};

struct FrameSequence {
    int width = 0;
    int height = 0;
    std::vector<Bytes> frames;  // width x height palette indexes each
    Bytes palette;              // 3 bytes an entry (at most 256), 8-bit
};

struct EncodeOptions {
    uint16_t rateCode = 0x000F;
    FrameLayout layout = FrameLayout::kAuto;
    bool partialPalette = false;  // a palette chunk of the used entries only, else all 256
};

// The whole stream at once, for frames already in memory. Throws as MovieEncoder does.
Bytes EncodeMovie(const FrameSequence& sequence, const EncodeOptions& options,
                  const WavSound* sound);
