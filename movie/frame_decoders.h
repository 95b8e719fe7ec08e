// The seven frame layouts' decoders. Each draws one frame chunk straight into the movie
// window (MovieWindow) of machine memory.
//
// Whatever the data, a decoder writes only inside the window and reads only the `length`
// bytes it is given. A stream that runs out ends the frame where it ran out; what was drawn
// stays. Codes that reach past a row's end or the window's right edge are cut off there
// (details with each layout's decoder).
#pragma once
#include <cstdint>

// The chunk types the game installs each decoder for.
constexpr uint16_t kChunkRaw = 2;
constexpr uint16_t kChunkMasks = 5;
constexpr uint16_t kChunkRuns = 8;
constexpr uint16_t kChunkRunsWide = 12;
constexpr uint16_t kChunkMasksWide = 13;
constexpr uint16_t kChunkRunsDouble = 14;
constexpr uint16_t kChunkMasksDouble = 15;

void DecodeRaw(const uint8_t* data, uint32_t length);
void DecodeRuns(const uint8_t* data, uint32_t length);
void DecodeRunsWide(const uint8_t* data, uint32_t length);
void DecodeRunsDouble(const uint8_t* data, uint32_t length);
void DecodeMasks(const uint8_t* data, uint32_t length);
void DecodeMasksWide(const uint8_t* data, uint32_t length);
void DecodeMasksDouble(const uint8_t* data, uint32_t length);
