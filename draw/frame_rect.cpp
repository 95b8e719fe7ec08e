#include "draw/frame_rect.h"

#include "draw/screen.h"

namespace {
void PutPixel(uint8_t* screen, int x, int y, uint8_t colour) {
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
    screen[y * kScreenWidth + x] = colour;
}
}  // namespace

void FrameRect(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t colour, uint16_t segment) {
    uint8_t* screen = ScreenBytes(segment);
    int w = x1 - x0;
    // A rectangle of no width still shows as its two side columns (x0 and x0 - 1), one of
    // no height as its two rows (y0 and y0 - 1): the loops below give that by themselves.
    if (!screen) return;
    uint8_t c = uint8_t(colour);
    for (int x = x0; x < x0 + w; ++x) {
        PutPixel(screen, x, y0, c);
        PutPixel(screen, x, y1 - 1, c);
    }
    for (int y = y0 + 1; y <= y1 - 2; ++y) {
        PutPixel(screen, x0, y, c);
        PutPixel(screen, x0 + w - 1, y, c);
    }
}
