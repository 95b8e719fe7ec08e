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

// Decodes one row of codes into `dst` (and `below`, when set) with `width` screen pixels to
// fill. False when the stream ran out before the row was done.
template <int Scale>
bool DecodeRunRow(uint8_t* dst, uint8_t* below, int width, CodeStream& in) {
    uint8_t line[kLiteralBatch * Scale];
    int x = 0;
    while (x < width) {
        // Film detail is mostly literals: take eight at a time when they are.
        if (in.end - in.next >= kLiteralBatch && width - x >= kLiteralBatch * Scale) {
            uint64_t codes;
            std::memcpy(&codes, in.next, sizeof codes);
            if ((codes & kAllLiterals) == kAllLiterals) {
                WidenPixels<Scale>(line, in.next, kLiteralBatch);
                PutLine(dst + x, below ? below + x : nullptr, line, sizeof line);
                in.next += kLiteralBatch;
                x += kLiteralBatch * Scale;
                continue;
            }
        }
        if (in.next == in.end) return false;
        const uint8_t code = *in.next++;
        if (code >= 128) {
            const int n = std::min(Scale, width - x);
            WidenPixels<Scale>(line, &code, 1);
            PutLine(dst + x, below ? below + x : nullptr, line, size_t(n));
            x += n;
            continue;
        }
        if (in.next == in.end) return false;
        const uint8_t value = *in.next++;
        const int n = std::min((code + 2) * Scale, width - x);
        if (value != 0) {
            std::memset(dst + x, value, size_t(n));
            if (below) std::memset(below + x, value, size_t(n));
        }
        x += n;
    }
    return true;
}

template <int Scale, bool TwoRows>
void DecodeRunFrame(const uint8_t* data, uint32_t length) {
    const WindowTarget window = CurrentWindowTarget();
    constexpr int kRowsPerCodeRow = TwoRows ? 2 : 1;
    CodeStream in{data, data + length};
    for (int y = 0; y < window.height; y += kRowsPerCodeRow) {
        uint8_t* dst = window.first + y * window.pitch;
        uint8_t* below = TwoRows && y + 1 < window.height ? dst + window.pitch : nullptr;
        if (!DecodeRunRow<Scale>(dst, below, window.width, in)) return;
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
