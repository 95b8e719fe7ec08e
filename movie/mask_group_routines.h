// The 256 straight-line routines of each mask family, one per mask byte, generated at
// compile time. Member m writes the pixels of the set bits of m (bit 7 the leftmost) from
// the pixel stream and walks over the clear ones; adjacent set bits move as one block.
// A span of groups is run by calling the member of its first mask: each member, having
// drawn its group, jumps through the table to the member of the next mask (a tail call),
// so the whole span costs one table jump per group and no loop. The last one returns the
// pixel stream moved on by one byte per set bit of the span.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "movie/pixel_spans.h"

// `masks` to `masksEnd` are the masks of the groups after this one.
using MaskGroupRoutine = const uint8_t* (*)(uint8_t* dst, const uint8_t* masks,
                                            const uint8_t* masksEnd, ptrdiff_t pitch,
                                            const uint8_t* pixels);

// Pixel bytes a group with this mask takes from the pixel stream.
inline constexpr std::array<uint8_t, 256> kMaskPixelCount = [] {
    std::array<uint8_t, 256> counts{};
    for (int m = 0; m < 256; ++m)
        for (int bit = 0; bit < 8; ++bit) counts[m] += (m >> bit) & 1;
    return counts;
}();

namespace mask_groups {

struct BitRun {
    int first;   // leftmost pixel of the run in the group, 0 to 7
    int length;  // set bits in the run
    int source;  // its first byte in the group's pixel bytes
};

struct BitRuns {
    int count = 0;
    BitRun run[4] = {};
};

constexpr bool PixelSet(int mask, int pixel) { return (mask >> (7 - pixel)) & 1; }

constexpr BitRuns RunsOf(int mask) {
    BitRuns runs;
    int source = 0;
    for (int pixel = 0; pixel < 8;) {
        if (!PixelSet(mask, pixel)) {
            ++pixel;
            continue;
        }
        int end = pixel;
        while (end < 8 && PixelSet(mask, end)) ++end;
        runs.run[runs.count++] = BitRun{pixel, end - pixel, source};
        source += end - pixel;
        pixel = end;
    }
    return runs;
}

template <int Mask>
inline constexpr BitRuns kRuns = RunsOf(Mask);

// One run of set bits: `Scale` screen pixels per bit, repeated one `pitch` below when
// `TwoRows`.
template <int Scale, bool TwoRows, BitRun Run>
inline void CopyRun(uint8_t* dst, ptrdiff_t pitch, const uint8_t* pixels) {
    uint8_t line[Run.length * Scale];
    WidenPixels<Scale>(line, pixels + Run.source, Run.length);
    uint8_t* at = dst + Run.first * Scale;
    PutLine(at, TwoRows ? at + pitch : nullptr, line, sizeof line);
}

template <int Scale, bool TwoRows>
struct Family {
    static const std::array<MaskGroupRoutine, 256> routines;
};

template <int Scale, bool TwoRows, int Mask>
const uint8_t* ApplyGroup(uint8_t* dst, const uint8_t* masks, const uint8_t* masksEnd,
                          [[maybe_unused]] ptrdiff_t pitch, const uint8_t* pixels) {
    [&]<size_t... K>(std::index_sequence<K...>) {
        (CopyRun<Scale, TwoRows, kRuns<Mask>.run[K]>(dst, pitch, pixels), ...);
    }(std::make_index_sequence<size_t(kRuns<Mask>.count)>{});
    pixels += kMaskPixelCount[Mask];
    if (masks == masksEnd) return pixels;
    return Family<Scale, TwoRows>::routines[*masks](dst + 8 * Scale, masks + 1, masksEnd, pitch,
                                                      pixels);
}

template <int Scale, bool TwoRows, size_t... Mask>
constexpr std::array<MaskGroupRoutine, 256> MakeFamily(std::index_sequence<Mask...>) {
    return {&ApplyGroup<Scale, TwoRows, int(Mask)>...};
}

template <int Scale, bool TwoRows>
const std::array<MaskGroupRoutine, 256> Family<Scale, TwoRows>::routines =
    MakeFamily<Scale, TwoRows>(std::make_index_sequence<256>{});

}  // namespace mask_groups

// A family: `Scale` screen pixels per set bit, and the same pixels on the row below when
// `TwoRows`. The destination moves on by 8 x Scale pixels per group.
template <int Scale, bool TwoRows>
inline const std::array<MaskGroupRoutine, 256>& kMaskGroupFamily =
    mask_groups::Family<Scale, TwoRows>::routines;
