// One-pixel rectangle outlines (the debug display of zones). The outline is clipped to the
// 320 x 200 picture; a rectangle of no width draws the columns x0 and x0 - 1, one of no height
// the rows y0 and y0 - 1, so that a zone drawn as a line still shows.
#pragma once
#include <cstdint>

// Outline of the rectangle x0..x1 - 1 by y0..y1 - 1.
void FrameRect(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t colour, uint16_t segment);
