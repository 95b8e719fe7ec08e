// The 8 x 8 character font of the video BIOS: 256 glyphs of 8 bytes, one byte a row, the
// leftmost pixel in bit 7. Printable ASCII is drawn; the other codes are blank.
#pragma once
#include <array>
#include <cstdint>

namespace machine {

constexpr int kFontGlyphs = 256;
constexpr int kFontGlyphBytes = 8;
using Font8x8 = std::array<uint8_t, kFontGlyphs * kFontGlyphBytes>;

const Font8x8& BiosFont8x8();

}  // namespace machine
