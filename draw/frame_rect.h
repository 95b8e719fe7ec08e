// One-pixel rectangle outlines (the debug display of zones). The outline is clipped to the
// 320 x 200 picture; an empty rectangle draws nothing.
#pragma once
#include <cstdint>

// Outline of the rectangle x0..x1 - 1 by y0..y1 - 1.
void FrameRect(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t colour, uint16_t segment);
