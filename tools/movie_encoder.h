// Makes a movie stream from indexed frames, their palette and optional sound.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/frame_encoder.h"
#include "tools/movie_writer.h"
#include "tools/wav_sound.h"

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

// Frame rates the games can play, in whole frames a second.
constexpr unsigned kSlowestRate = 1;
constexpr unsigned kFastestRate = 30;

// The rate code for "N", "N.5" or "N+A/B" frames per second, from 1 to 30; nullopt when the
// text is none of these.
std::optional<uint16_t> ParseRateCode(const std::string& text);

// Throws FrameEncodeError or std::invalid_argument with a message for the user.
Bytes EncodeMovie(const FrameSequence& sequence, const EncodeOptions& options,
                  const WavSound* sound);
