// Run-length frames: each row a string of codes. A byte of 128 or more is one literal
// pixel; a byte b below 128 starts a run of b + 2 pixels of the value byte that follows, a
// value of 0 leaving them unchanged. The wide form makes every decoded pixel two screen
// pixels; the double form also repeats every row on the row below.
//
// Recovery from bad streams: a code that would reach past its row's end is cut at the row's
// end and the row is done, so the next row starts with the next code; a stream that runs
// out ends the frame there. In the double form a last decoded row with no window row below
// it (odd height) is drawn once.
#include <algorithm>
#include <cstring>

#include "movie/frame_decoders.h"
#include "movie/pixel_spans.h"
#include "movie/window_target.h"

namespace {

constexpr uint64_t kAllLiterals = 0x8080808080808080ull;
constexpr int kLiteralBatch = 8;

struct CodeStream {
    const uint8_t* next;
    const uint8_t* end;
};

bool AllLiterals(const uint8_t* codes) {
    uint64_t eight;
    std::memcpy(&eight, codes, sizeof eight);
    return (eight & kAllLiterals) == kAllLiterals;
}

// Decodes one row of codes into `dst` (and `below`, when set) with `width` screen pixels to
// fill. False when the stream ran out before the row was done. `Checked` is false when the
// stream surely holds the whole row (a code takes at most two bytes and covers at least one
// pixel) and the batch look-ahead.
template <int Scale, bool Checked>
bool DecodeRunRow(uint8_t* dst, uint8_t* below, int width, CodeStream& in) {
    const uint8_t* next = in.next;
    const uint8_t* const end = in.end;
    int x = 0;
    while (x < width) {
        if (Checked && next == end) return false;
        const uint8_t code = *next;
        if (code >= 128) {
            // Film detail is mostly literals: take eight at a time when they are.
            if ((!Checked || end - next >= kLiteralBatch) && width - x >= kLiteralBatch * Scale &&
                AllLiterals(next)) {
                uint8_t line[kLiteralBatch * Scale];
                WidenPixels<Scale>(line, next, kLiteralBatch);
                PutLine(dst + x, below ? below + x : nullptr, line, sizeof line);
                next += kLiteralBatch;
                x += kLiteralBatch * Scale;
                continue;
            }
            const int n = std::min(Scale, width - x);
            uint8_t pixel[Scale];
            WidenPixels<Scale>(pixel, &code, 1);
            PutLine(dst + x, below ? below + x : nullptr, pixel, size_t(n));
            ++next;
            x += n;
            continue;
        }
        if (Checked && end - next < 2) return false;
        const uint8_t value = next[1];
        next += 2;
        const int n = std::min((code + 2) * Scale, width - x);
        if (value != 0) {
            FillPixels(dst + x, value, size_t(n));
            if (below) FillPixels(below + x, value, size_t(n));
        }
        x += n;
    }
    in.next = next;
    return true;
}

template <int Scale, bool TwoRows>
void DecodeRunFrame(const uint8_t* data, uint32_t length) {
    const WindowTarget window = CurrentWindowTarget();
    constexpr int kRowsPerCodeRow = TwoRows ? 2 : 1;
    CodeStream in{data, data + length};
    const ptrdiff_t mostRowBytes = 2 * ptrdiff_t(window.width) + kLiteralBatch;
    for (int y = 0; y < window.height; y += kRowsPerCodeRow) {
        uint8_t* dst = window.first + y * window.pitch;
        uint8_t* below = TwoRows && y + 1 < window.height ? dst + window.pitch : nullptr;
        const bool done = in.end - in.next >= mostRowBytes
                              ? DecodeRunRow<Scale, false>(dst, below, window.width, in)
                              : DecodeRunRow<Scale, true>(dst, below, window.width, in);
        if (!done) return;
    }
}

}  // namespace

void DecodeRuns(const uint8_t* data, uint32_t length) { DecodeRunFrame<1, false>(data, length); }

void DecodeRunsWide(const uint8_t* data, uint32_t length) {
    DecodeRunFrame<2, false>(data, length);
}

void DecodeRunsDouble(const uint8_t* data, uint32_t length) {
    DecodeRunFrame<2, true>(data, length);
}
