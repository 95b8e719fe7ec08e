// Pictures for encoder and decoder tests, made from a seed.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "movie/decoder_table.h"
#include "movie/frame_decoders.h"

using Picture = std::vector<uint8_t>;

// Film-like content that every layout can carry from scratch: a gradient of high values,
// flat patches of low values, a noisy region and a rectangle at (objectX, objectY).
inline Picture FilmPicture(int width, int height, uint32_t seed, int objectX, int objectY) {
    std::mt19937 random(seed);
    Picture p(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t v = uint8_t(128 + (x / 3 + y) % 128);
            if ((x / 8 + y / 8) % 5 == 0) v = uint8_t(1 + (x / 8 * 7 + y / 8) % 127);
            if (x > width / 2 && y > height / 2) v = uint8_t(128 + random() % 128);
            if (x >= objectX && x < objectX + 24 && y >= objectY && y < objectY + 18) v = 0x40;
            p[size_t(y) * width + x] = v;
        }
    // A lone low value cannot be written by the run-length layouts: lift it into the
    // literal range.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* at = &p[size_t(y) * width + x];
            const bool left = x > 0 && at[-1] == *at;
            const bool right = x + 1 < width && at[1] == *at;
            if (*at < 128 && !left && !right) *at |= 0x80;
        }
    return p;
}

// Any byte anywhere, zeros and lone low values included.
inline Picture NoisePicture(int width, int height, uint32_t seed) {
    std::mt19937 random(seed);
    Picture p(size_t(width) * height);
    for (uint8_t& v : p) v = uint8_t(random());
    return p;
}

// Each pixel of a half-size picture as a 2 x 1 or 2 x 2 block.
inline Picture Doubled(const Picture& half, int halfWidth, int halfHeight, int scaleY) {
    Picture p(size_t(halfWidth) * 2 * halfHeight * scaleY);
    for (int y = 0; y < halfHeight * scaleY; ++y)
        for (int x = 0; x < halfWidth * 2; ++x)
            p[size_t(y) * halfWidth * 2 + x] = half[size_t(y / scaleY) * halfWidth + x / 2];
    return p;
}

inline FrameDecoder DecoderFor(uint16_t chunkType) {
    switch (chunkType) {
        case kChunkRaw: return DecodeRaw;
        case kChunkRuns: return DecodeRuns;
        case kChunkRunsWide: return DecodeRunsWide;
        case kChunkRunsDouble: return DecodeRunsDouble;
        case kChunkMasks: return DecodeMasks;
        case kChunkMasksWide: return DecodeMasksWide;
        case kChunkMasksDouble: return DecodeMasksDouble;
        default: return EmptyDecoder;
    }
}
