// Mask frames: a 16-bit offset to the pixel stream, then the control stream. Each control
// word (c0, c1) either skips c1 rows (c0 = 0) or gives a row's one changed span: c0 & 7Fh
// groups of 8 pixels starting c1 pixels in (plus 256 when bit 7 of c0 is set), each group a
// mask byte whose set bits take the next pixel bytes. The wide form makes each bit two
// screen pixels; the double form also repeats them on the row below.
//
// Recovery from bad streams: pixels of a span that fall past the window's right edge are not
// drawn, but their bytes are still taken, so the rest of the frame stays in step; a stream
// that runs out ends the frame before the group or control word it cannot complete. In the
// double form a span on the window's last row (odd height) is drawn once.
#include <algorithm>

#include "movie/frame_decoders.h"
#include "movie/mask_group_routines.h"
#include "movie/window_target.h"

namespace {

struct Span {
    uint8_t* row;    // the screen row's first window pixel
    uint8_t* below;  // the same on the row below, or null
    int start;       // screen column of the span's first pixel
    int groups;
    const uint8_t* masks;
};

struct MaskStreams {
    const uint8_t* control;
    const uint8_t* pixels;
    const uint8_t* end;
};

// A group cut by the window's right edge, or beyond it: pixel by pixel, writing only the
// columns inside.
template <int Scale>
bool ApplyClippedGroup(uint8_t mask, const Span& span, int column, int width,
                       MaskStreams& in) {
    if (in.end - in.pixels < kMaskPixelCount[mask]) return false;
    for (int bit = 0; bit < 8; ++bit) {
        if (!mask_groups::PixelSet(mask, bit)) continue;
        const uint8_t value = *in.pixels++;
        for (int x = column + bit * Scale; x < column + (bit + 1) * Scale && x < width; ++x) {
            span.row[x] = value;
            if (span.below) span.below[x] = value;
        }
    }
    return true;
}

// False when the pixel stream ran out.
template <int Scale, bool TwoRows>
bool ApplySpan(const Span& span, int width, ptrdiff_t pitch, MaskStreams& in) {
    constexpr int kGroupWidth = 8 * Scale;
    // On the last row of an odd-height window the double family has no row below to write.
    const auto& family =
        span.below ? kMaskGroupFamily<Scale, TwoRows> : kMaskGroupFamily<Scale, false>;
    const int whole =
        span.start >= width ? 0 : std::min(span.groups, (width - span.start) / kGroupWidth);
    // Of the whole groups, draw those whose pixel bytes are all there (without counting
    // when there is room for eight bytes a group).
    int drawable = whole;
    if (in.end - in.pixels < ptrdiff_t(whole) * 8) {
        ptrdiff_t left = in.end - in.pixels;
        for (drawable = 0; drawable < whole && kMaskPixelCount[span.masks[drawable]] <= left;
             ++drawable)
            left -= kMaskPixelCount[span.masks[drawable]];
    }
    if (drawable > 0)
        in.pixels = family[span.masks[0]](span.row + span.start, span.masks + 1,
                                          span.masks + drawable, pitch, in.pixels);
    if (drawable < whole) return false;
    for (int g = whole; g < span.groups; ++g) {
        if (!ApplyClippedGroup<Scale>(span.masks[g], span, span.start + g * kGroupWidth, width,
                                      in))
            return false;
    }
    return true;
}

template <int Scale, bool TwoRows>
void DecodeMaskFrame(const uint8_t* data, uint32_t length) {
    const WindowTarget window = CurrentWindowTarget();
    if (length < 2) return;
    const uint8_t* end = data + length;
    const uint32_t pixelOffset = uint32_t(data[0] | (data[1] << 8));
    MaskStreams in{data + 2, pixelOffset <= length - 2 ? data + 2 + pixelOffset : end, end};
    constexpr int kRowsPerSpan = TwoRows ? 2 : 1;
    int y = 0;
    while (y < window.height) {
        if (in.end - in.control < 2) return;
        const uint8_t c0 = in.control[0];
        const uint8_t c1 = in.control[1];
        in.control += 2;
        if (c0 == 0) {
            y += c1;
            continue;
        }
        const int groups = c0 & 0x7F;
        const int available = int(std::min<ptrdiff_t>(groups, in.end - in.control));
        uint8_t* row = window.first + y * window.pitch;
        const Span span{row, TwoRows && y + 1 < window.height ? row + window.pitch : nullptr,
                        c1 + (c0 & 0x80 ? 256 : 0), available, in.control};
        in.control += available;
        if (!ApplySpan<Scale, TwoRows>(span, window.width, window.pitch, in)) return;
        if (available < groups) return;
        y += kRowsPerSpan;
    }
}

}  // namespace

void DecodeMasks(const uint8_t* data, uint32_t length) { DecodeMaskFrame<1, false>(data, length); }

void DecodeMasksWide(const uint8_t* data, uint32_t length) {
    DecodeMaskFrame<2, false>(data, length);
}

void DecodeMasksDouble(const uint8_t* data, uint32_t length) {
    DecodeMaskFrame<2, true>(data, length);
}
