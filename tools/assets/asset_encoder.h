// The asset files in memory, byte for byte as the game loads them: ".ani" pictures (a
// palette part, then run-list frames), the "backgrnd.vga" background and ".8b" sounds; and
// back, for inspection. Everything that does not fit a format throws
// std::invalid_argument saying what does not fit.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/film/movie_writer.h"

// Palette entries first to first + n - 1, 8-bit red, green, blue each (n at most 255).
struct PalettePart {
    uint8_t first = 0;
    std::vector<uint8_t> rgb;
};

// Palette indexes, one byte a pixel, row after row from the top.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    // The pixel that stands at the point the picture is drawn at; pixels above or left of it
    // get offsets that wrap within the 64 KB segment, so a cursor can centre on its aim.
    int originX = 0, originY = 0;
};

constexpr int kAniFrameLimit = 50;
constexpr uint32_t kAssetFileLimit = 65535;  // the game takes file lengths as 16 bits

// One run-list frame: each row's stretches of pixels other than `transparent`, at offsets
// y * 320 + x from the picture's origin (its top-left corner unless it says otherwise), ended
// by a 0 length word.
Bytes EncodeRunList(const IndexedPicture& picture, uint8_t transparent);
Bytes EncodeAni(const PalettePart& palette, const std::vector<IndexedPicture>& frames,
                uint8_t transparent);
// Rows are stored bottom row first.
Bytes EncodeBackground(const PalettePart& palette, const IndexedPicture& picture);
Bytes EncodeSound(const std::vector<uint8_t>& samples);

struct AniContents {
    PalettePart palette;
    std::vector<Bytes> frames;  // each a run list with its end word
};
// Throws std::invalid_argument when the bytes are no ".ani" file.
AniContents ParseAni(const Bytes& file);
// The frame drawn over `background`, in the smallest picture that holds it and its origin
// (which the picture's origin gives: a frame may reach above and left of it).
IndexedPicture RenderRunList(const Bytes& frame, uint8_t background);

struct BackgroundContents {
    PalettePart palette;
    IndexedPicture picture;  // top row first
};
// Throws std::invalid_argument when the bytes are no background file.
BackgroundContents ParseBackground(const Bytes& file);
