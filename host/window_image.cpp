/*
 * Draws a palette frame into a 32-bit window buffer, doing again only what differs from the frame
 * before. A new layout, buffer or pitch makes Lay clear the window and work out which picture rows
 * each window row shows; otherwise ChangedSpan finds the changed columns of each picture row.
 * ComposeInto colours those columns into wide_, which keeps the picture rows at window width
 * between frames, and builds the window rows from it. The saved frame, wide_ and the target buffer
 * must stay in step, or stale parts remain on screen.
 */
#include "host/window_image.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

constexpr int kWidth = machine::VgaFrame::kWidth;
constexpr int kHeight = machine::VgaFrame::kHeight;
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

// Row `a` mixed with row `b`, `weight` of 256 parts b, into `out`: each colour channel on
// its own, in 16 bits, which the compiler vectorises.
void MixRows(const uint32_t* __restrict a, const uint32_t* __restrict b, uint32_t* __restrict out,
             size_t pixels, uint32_t weight) {
    const uint8_t* x = reinterpret_cast<const uint8_t*>(a);
    const uint8_t* y = reinterpret_cast<const uint8_t*>(b);
    uint8_t* to = reinterpret_cast<uint8_t*>(out);
    // The two weights add up to 256, so the sum is at most 255 * 256 = 65280 and fits 16 bits.
    // Equal bytes come out unchanged; 255 against 0 at weight 64 gives 48960 >> 8 = 191.
    const uint16_t keep = uint16_t(256 - weight), take = uint16_t(weight);
    for (size_t i = 0; i < pixels * 4; ++i)
        to[i] = uint8_t(uint16_t(uint16_t(x[i] * keep) + uint16_t(y[i] * take)) >> 8);
}

}  // namespace

void WindowImage::Lay(const PictureLayout& layout) {
    layout_ = layout;
    for (int y = 0; y < layout.window.height; ++y)
        std::fill_n(&target_[size_t(y) * pitch_], layout.window.width, kBlack);
    wide_.assign(size_t(kHeight) * layout.picture.width, kBlack);
    FillFrame();

    const int height = layout.picture.height;
    rows_.resize(height);
    for (int row = 0; row < height; ++row) {
        // A whole multiple needs no blending: at twice the height, window rows 0 and 1 both show
        // picture row 0.
        if (height % kHeight == 0) {
            rows_[row] = {row / (height / kHeight), 0, 0};
            continue;
        }
        // The window row's centre in picture rows, as (2 row + 1) kHeight / (2 height) - 1/2.
        int64_t numerator = int64_t(2 * row + 1) * kHeight - height;
        // With 200 picture rows on 240 window rows, row 1 has numerator 360 and denominator 480:
        // first is 0 and the weight (360 * 256 + 240) / 480 = 192. Row 0 has numerator -40, above
        // the first centre, and shows picture row 0 alone.
        int64_t denominator = 2 * int64_t(height);
        int first = numerator < 0 ? 0 : int(numerator / denominator);
        uint32_t weight = numerator < 0 ? 0
                                        : uint32_t(((numerator % denominator) * 256 +
                                                    denominator / 2) / denominator);
        // Rounding can reach 256, past the 0..255 a RowBlend holds; that is the next row, unmixed.
        if (weight == 256) {
            ++first;
            weight = 0;
        }
        // The last picture row has none below it, so it is mixed with itself.
        rows_[row] = {first, std::min(first + 1, kHeight - 1), weight};
    }
}

// Fills the picture's place as well as the border, so the picture must be drawn after it.
void WindowImage::FillFrame() {
    const int b = layout_.border;
    if (b == 0) return;
    const int left = std::max(layout_.x - b, 0), top = std::max(layout_.y - b, 0);
    const int right = std::min(layout_.x + layout_.picture.width + b, layout_.window.width);
    const int bottom = std::min(layout_.y + layout_.picture.height + b, layout_.window.height);
    for (int y = top; y < bottom; ++y)
        std::fill(&target_[size_t(y) * pitch_ + left], &target_[size_t(y) * pitch_ + right],
                  kWhite);
}

WindowImage::Span WindowImage::ChangedSpan(const machine::VgaFrame& frame, int y,
                                           const bool* entryChanged, bool dacChanged) const {
    const uint8_t* row = &frame.pixels[size_t(y) * kWidth];
    const uint8_t* last = &lastPixels_[size_t(y) * kWidth];
    auto changedAt = [&](int x) {
        return row[x] != last[x] || (dacChanged && entryChanged[row[x]]);
    };
    // Equal indexes prove a row unchanged only while the DAC is unchanged too.
    if (!dacChanged && std::memcmp(row, last, kWidth) == 0) return {};
    Span span{0, kWidth};
    while (span.first < kWidth && !changedAt(span.first)) ++span.first;
    while (span.last > span.first && !changedAt(span.last - 1)) --span.last;
    // When nothing differs, first has run to kWidth and the span is empty; changes at columns 10
    // and 50 give {10, 51}.
    return span;
}

void WindowImage::Compose(const machine::VgaFrame& frame, const PictureLayout& layout) {
    const size_t size = size_t(layout.window.width) * layout.window.height;
    // The resize wipes the last image, so Forget makes ComposeInto draw everything.
    if (own_.size() != size) {
        own_.assign(size, kBlack);
        Forget();
    }
    ComposeInto(frame, layout, own_.data(), layout.window.width);
}

void WindowImage::ComposeInto(const machine::VgaFrame& frame, const PictureLayout& layout,
                              uint32_t* pixels, int pitch) {
    const bool relaid = !(layout == layout_) || pixels != target_ || pitch != pitch_;
    // Lay and FillFrame draw through these two, so they are set before Lay is called.
    target_ = pixels;
    pitch_ = pitch;
    if (relaid) Lay(layout);
    // Films change a part of the screen at a time, and palette changes touch some colours:
    // only the part of each row that shows something new is drawn again.
    bool entryChanged[256];
    bool dacChanged = false;
    for (int i = 0; i < 256; ++i) {
        entryChanged[i] = std::memcmp(&frame.dac[i * 3], &lastDac_[i * 3], 3) != 0;
        dacChanged |= entryChanged[i];
    }
    std::array<Span, kHeight> changed;
    for (int y = 0; y < kHeight; ++y)
        changed[y] = relaid ? Span{0, kWidth} : ChangedSpan(frame, y, entryChanged, dacChanged);
    // Saved only now, after ChangedSpan has compared the new frame with the old one.
    lastPixels_ = frame.pixels;
    lastDac_ = frame.dac;
    // The partial case starts inside out: the first row drawn sets all four sides, and if none is
    // drawn the area counts as empty.
    changed_ = relaid ? WindowArea{0, 0, layout.window.width, layout.window.height}
                      : WindowArea{layout.window.width, layout.window.height, 0, 0};

    uint32_t colours[256];
    for (int i = 0; i < 256; ++i) {
        machine::Rgb8 c{machine::WidenDacValue(frame.dac[i * 3]),
                        machine::WidenDacValue(frame.dac[i * 3 + 1]),
                        machine::WidenDacValue(frame.dac[i * 3 + 2])};
        colours[i] = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    }
    const int width = layout.picture.width;
    // Counts on the picture's width being a multiple of kWidth; left-over columns would not be
    // coloured.
    const int across = width / kWidth;
    // Each changed picture pixel is coloured once and laid across its window columns; the
    // window rows then take or mix whole rows of those, which the compiler vectorises.
    for (int y = 0; y < kHeight; ++y) {
        const Span& span = changed[y];
        // A skipped row keeps its colours in wide_, which a changed neighbour may still need for
        // its blend.
        if (span.Empty()) continue;
        const uint8_t* row = &frame.pixels[size_t(y) * kWidth];
        uint32_t* wide = &wide_[size_t(y) * width];
        for (int px = span.first; px < span.last; ++px)
            std::fill_n(wide + px * across, across, colours[row[px]]);
    }

    // Only the part of the picture inside the window is drawn.
    const int visibleFirst = std::max(0, -layout.x);
    const int visibleLast = std::min(width, layout.window.width - layout.x);
    for (int row = 0; row < layout.picture.height; ++row) {
        int windowY = layout.y + row;
        if (windowY < 0 || windowY >= layout.window.height) continue;
        const RowBlend& blend = rows_[row];
        Span span = changed[blend.first];
        // A blended row is out of date if either source changed, so the spans are joined: {10, 20}
        // and {50, 60} give {10, 60}. At weight 0 the second row does not show.
        if (blend.weight != 0) {
            const Span& second = changed[blend.second];
            if (span.Empty())
                span = second;
            else if (!second.Empty())
                span = {std::min(span.first, second.first), std::max(span.last, second.last)};
        }
        if (span.Empty()) continue;
        const int firstColumn = std::max(visibleFirst, span.first * across);
        const int lastColumn = std::min(visibleLast, span.last * across);
        if (lastColumn <= firstColumn) continue;
        changed_.left = std::min(changed_.left, layout.x + firstColumn);
        changed_.right = std::max(changed_.right, layout.x + lastColumn);
        changed_.top = std::min(changed_.top, windowY);
        changed_.bottom = std::max(changed_.bottom, windowY + 1);
        uint32_t* out = &target_[size_t(windowY) * pitch_ + layout.x];
        const size_t columns = size_t(lastColumn - firstColumn);
        // A window row like the one above it (the same picture rows, mixed alike) is a copy.
        const uint32_t* copy = nullptr;
        // Equal blends have equal spans, so the row above was already brought up to date over the
        // same columns in this call; windowY > 0 makes sure it lies inside the window.
        if (row > 0 && windowY > 0 && rows_[row - 1] == blend)
            copy = out - pitch_;
        else if (blend.weight == 0)
            copy = &wide_[size_t(blend.first) * width];
        if (copy) {
            std::memcpy(out + firstColumn, copy + firstColumn, columns * sizeof(uint32_t));
            continue;
        }
        MixRows(&wide_[size_t(blend.first) * width + firstColumn],
                &wide_[size_t(blend.second) * width + firstColumn], out + firstColumn, columns,
                blend.weight);
    }
}

}  // namespace host
