// Small pixel moves shared by the frame decoders: copies of a few source pixels that may be
// widened to two screen pixels each and repeated on the screen row below, and short fills.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// `count` (at most 8) source pixels, each widened to `Scale` screen pixels, into `out`.
template <int Scale>
inline void WidenPixels(uint8_t* out, const uint8_t* pixels, int count) {
    if constexpr (Scale == 1) {
        std::memcpy(out, pixels, size_t(count));
    } else {
        // One byte interleave: a b c d ... becomes a a b b c c d d ...
        using Bytes = uint8_t __attribute__((vector_size(16)));
        using Words = uint64_t __attribute__((vector_size(16)));
        uint64_t eight = 0;
        std::memcpy(&eight, pixels, size_t(count));
        const Bytes narrow = Bytes(Words{eight, 0});
        const Bytes wide = __builtin_shufflevector(narrow, narrow, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4,
                                                   5, 5, 6, 6, 7, 7);
        std::memcpy(out, &wide, size_t(count) * 2);
    }
}

// Writes `bytes` screen pixels from `line` to `dst`, and to the row below when `below` is
// not null.
inline void PutLine(uint8_t* dst, uint8_t* below, const uint8_t* line, size_t bytes) {
    std::memcpy(dst, line, bytes);
    if (below) std::memcpy(below, line, bytes);
}

// memset for the short runs film is full of: a few overlapping word stores, no call.
inline void FillPixels(uint8_t* dst, uint8_t value, size_t count) {
    const uint64_t eight = value * 0x0101010101010101ull;
    if (count >= 8 && count <= 16) {
        std::memcpy(dst, &eight, 8);
        std::memcpy(dst + count - 8, &eight, 8);
    } else if (count >= 4 && count < 8) {
        const uint32_t four = uint32_t(eight);
        std::memcpy(dst, &four, 4);
        std::memcpy(dst + count - 4, &four, 4);
    } else if (count > 0 && count < 4) {
        dst[0] = value;
        dst[count / 2] = value;
        dst[count - 1] = value;
    } else if (count > 16) {
        std::memset(dst, value, count);
    }
}
