// 8 x 8 text in the font of FetchFont. Pixels that fall off the 320 x 200 picture are
// clipped: a character at the edge shows the part that fits.
#pragma once
#include <cstdint>

// One cell with its top-left at (x, y). A background below 0 leaves the pixels under the
// character's clear bits as they were.
void DrawChar(int16_t x, int16_t y, int16_t foreground, char character, int16_t background,
              uint16_t segment);
// The characters of a zero-terminated text at x, x + 8, x + 16, ... on row y; no wrapping.
void DrawText(int16_t x, int16_t y, int16_t foreground, const char* text, int16_t background,
              uint16_t segment);
