// The 320 x 200, 256-colour picture every drawing routine writes: one byte a pixel, 320 bytes
// a row, in a 64 KB segment of machine memory (A000h for the visible screen).
#pragma once
#include <cstdint>

constexpr int16_t kScreenWidth = 320;
constexpr int16_t kScreenHeight = 200;
constexpr int32_t kScreenBytes = int32_t(kScreenWidth) * kScreenHeight;
constexpr uint16_t kScreenSegment = 0xA000;

// The picture of a segment as host memory, or null when the segment's 64000 bytes would run
// past the end of the address space (no screen or buffer lives there).
uint8_t* ScreenBytes(uint16_t segment);
