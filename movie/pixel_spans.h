// Small pixel moves shared by the frame decoders: copies of a few source pixels that may be
// widened to two screen pixels each and repeated on the screen row below.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// `count` source pixels, each widened to `Scale` screen pixels, into `out`.
template <int Scale>
inline void WidenPixels(uint8_t* out, const uint8_t* pixels, int count) {
    if constexpr (Scale == 1) {
        std::memcpy(out, pixels, size_t(count));
    } else {
        for (int i = 0; i < count; ++i) {
            out[2 * i] = pixels[i];
            out[2 * i + 1] = pixels[i];
        }
    }
}

// Writes `bytes` screen pixels from `line` to `dst`, and to the row below when `below` is
// not null.
inline void PutLine(uint8_t* dst, uint8_t* below, const uint8_t* line, size_t bytes) {
    std::memcpy(dst, line, bytes);
    if (below) std::memcpy(below, line, bytes);
}
