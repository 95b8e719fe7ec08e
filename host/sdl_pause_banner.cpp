/*
 * Paints the word straight onto the surface with filled rectangles: the band first, then one
 * square for each set bit of the BIOS font's 8x8 glyphs, so that the letters lie over the black.
 */
#include "host/sdl_pause_banner.h"

#include <algorithm>
#include <string_view>

#include "machine/bios/vga_font.h"

namespace host {

void DrawPauseBanner(SDL_Surface* surface, const PictureLayout& layout) {
    constexpr std::string_view kText = "PAUSED";
    constexpr int kGlyph = 8;
    // The letters as large as the picture's scale allows, twice the game's own text.
    int dot = std::max(1, 2 * layout.picture.width / 320);
    int textWidth = int(kText.size()) * kGlyph * dot;
    int bandHeight = kGlyph * dot * 2;
    // In a picture 640 wide and 400 high a dot is 4 pixels, the band is 64 high and starts 168
    // below the picture's top, and the text is 192 wide.
    SDL_Rect band{layout.x, layout.y + (layout.picture.height - bandHeight) / 2,
                  layout.picture.width, bandHeight};
    SDL_FillRect(surface, &band, SDL_MapRGB(surface->format, 0, 0, 0));
    const Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
    const machine::Font8x8& font = machine::BiosFont8x8();
    int left = layout.x + (layout.picture.width - textWidth) / 2;
    int top = band.y + (bandHeight - kGlyph * dot) / 2;
    for (size_t i = 0; i < kText.size(); ++i)
        for (int row = 0; row < kGlyph; ++row) {
            // Glyphs lie one after another by character code, a byte a row.
            uint8_t bits = font[size_t(uint8_t(kText[i])) * machine::kFontGlyphBytes + size_t(row)];
            for (int column = 0; column < kGlyph; ++column) {
                // The high bit is the leftmost column.
                if (!(bits & (0x80 >> column))) continue;
                SDL_Rect pixel{left + (int(i) * kGlyph + column) * dot, top + row * dot, dot, dot};
                SDL_FillRect(surface, &pixel, white);
            }
        }
}

}  // namespace host
