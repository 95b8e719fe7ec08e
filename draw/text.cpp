/*
 * Draws text straight into a segment's picture, one 8-byte glyph per character. DrawText only
 * places the cells; DrawChar reads the font through fontPointer, which must be set beforehand, and
 * clips each pixel.
 */
#include "draw/text.h"

#include "draw/screen.h"
#include "draw/video_mode.h"
#include "machine/pc.h"

void DrawChar(int16_t x, int16_t y, int16_t foreground, char character, int16_t background,
              uint16_t segment) {
    uint8_t* screen = ScreenBytes(segment);
    if (!screen) return;
    // The uint8_t cast keeps characters above 127 from indexing backwards; 'A' (65) starts at byte
    // 520.
    uint32_t glyph = fontPointer.Linear() + uint32_t(uint8_t(character)) * 8;
    for (int row = 0; row < 8; ++row) {
        int py = y + row;
        uint8_t bits = machine::PeekB(machine::FarPtr::FromLinear(glyph + row));
        if (py < 0 || py >= kScreenHeight) continue;
        for (int column = 0; column < 8; ++column) {
            int px = x + column;
            if (px < 0 || px >= kScreenWidth) continue;
            uint8_t& pixel = screen[py * kScreenWidth + px];
            // Bit 7 is the leftmost pixel.
            if (bits & (0x80 >> column))
                pixel = uint8_t(foreground);
            else if (background >= 0)
                pixel = uint8_t(background);
        }
    }
}

void DrawText(int16_t x, int16_t y, int16_t foreground, const char* text, int16_t background,
              uint16_t segment) {
    for (int cx = x; *text != '\0'; ++text, cx += 8) {
        // Past the right edge nothing more can show.
        if (cx >= kScreenWidth) break;
        // `cx` is below 320 here, so the narrowing keeps its value.
        DrawChar(int16_t(cx), y, foreground, *text, background, segment);
    }
}
