// Small pixel moves shared by the frame decoders: copies of a few source pixels that may be
// widened to two screen pixels each and repeated on the screen row below, and short fills.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Four bytes a b c d as the eight bytes a a b b c c d d (in memory order).
inline uint64_t WidenFour(uint32_t four) {
    uint64_t v = four;
    v = (v | v << 16) & 0x0000FFFF0000FFFFull;
    v = (v | v << 8) & 0x00FF00FF00FF00FFull;
    return v | v << 8;
}

// `count` source pixels, each widened to `Scale` screen pixels, into `out`.
template <int Scale>
inline void WidenPixels(uint8_t* out, const uint8_t* pixels, int count) {
    if constexpr (Scale == 1) {
        std::memcpy(out, pixels, size_t(count));
    } else {
        int i = 0;
        if constexpr (std::endian::native == std::endian::little) {
            for (; i + 4 <= count; i += 4) {
                uint32_t four;
                std::memcpy(&four, pixels + i, sizeof four);
                const uint64_t eight = WidenFour(four);
                std::memcpy(out + 2 * i, &eight, sizeof eight);
            }
        }
        for (; i < count; ++i) {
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
