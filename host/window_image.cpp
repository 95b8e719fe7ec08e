#include "host/window_image.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

constexpr int kWidth = machine::VgaFrame::kWidth;
constexpr int kHeight = machine::VgaFrame::kHeight;
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
    // Red and blue, then green, each with room for the product above its 8 bits.
    uint32_t rb = ((a & 0xFF00FF) * (256 - weight) + (b & 0xFF00FF) * weight) >> 8;
    uint32_t g = ((a & 0x00FF00) * (256 - weight) + (b & 0x00FF00) * weight) >> 8;
    return (rb & 0xFF00FF) | (g & 0x00FF00);
}

}  // namespace

void WindowImage::Lay(const PictureLayout& layout) {
    layout_ = layout;
    pixels_.assign(size_t(layout.window.width) * layout.window.height, kBlack);
    FillFrame();

    const int height = layout.picture.height;
    rows_.resize(height);
    for (int row = 0; row < height; ++row) {
        if (height % kHeight == 0) {
            rows_[row] = {row / (height / kHeight), 0, 0};
            continue;
        }
        // The window row's centre in picture rows, as (2 row + 1) kHeight / (2 height) - 1/2.
        int64_t numerator = int64_t(2 * row + 1) * kHeight - height;
        int64_t denominator = 2 * int64_t(height);
        int first = numerator < 0 ? 0 : int(numerator / denominator);
        uint32_t weight = numerator < 0 ? 0
                                        : uint32_t(((numerator % denominator) * 256 +
                                                    denominator / 2) / denominator);
        if (weight == 256) {
            ++first;
            weight = 0;
        }
        rows_[row] = {first, std::min(first + 1, kHeight - 1), weight};
    }
    wideRows_.resize(size_t(kHeight) * layout.picture.width);
}

void WindowImage::FillFrame() {
    const int b = layout_.border;
    if (b == 0) return;
    const int left = std::max(layout_.x - b, 0), top = std::max(layout_.y - b, 0);
    const int right = std::min(layout_.x + layout_.picture.width + b, layout_.window.width);
    const int bottom = std::min(layout_.y + layout_.picture.height + b, layout_.window.height);
    for (int y = top; y < bottom; ++y)
        std::fill(&pixels_[size_t(y) * layout_.window.width + left],
                  &pixels_[size_t(y) * layout_.window.width + right], kWhite);
}

void WindowImage::Compose(const machine::VgaFrame& frame, const PictureLayout& layout) {
    const bool relaid = !(layout == layout_) || pixels_.empty();
    if (relaid) Lay(layout);
    // Films change a part of the screen at a time, and palette changes touch some colours:
    // only the rows that show something new are drawn again.
    bool entryChanged[256];
    bool dacChanged = false;
    for (int i = 0; i < 256; ++i) {
        entryChanged[i] = std::memcmp(&frame.dac[i * 3], &lastDac_[i * 3], 3) != 0;
        dacChanged |= entryChanged[i];
    }
    std::array<bool, kHeight> changed;
    for (int y = 0; y < kHeight; ++y) {
        const uint8_t* row = &frame.pixels[size_t(y) * kWidth];
        changed[y] = relaid || std::memcmp(row, &lastPixels_[size_t(y) * kWidth], kWidth) != 0;
        for (int x = 0; dacChanged && !changed[y] && x < kWidth; ++x) changed[y] = entryChanged[row[x]];
    }
    const bool whole = relaid;
    lastPixels_ = frame.pixels;
    lastDac_ = frame.dac;
    changedTop_ = whole ? 0 : layout.window.height;
    changedBottom_ = whole ? layout.window.height : 0;

    uint32_t colours[256];
    for (int i = 0; i < 256; ++i) {
        machine::Rgb8 c{machine::WidenDacValue(frame.dac[i * 3]),
                        machine::WidenDacValue(frame.dac[i * 3 + 1]),
                        machine::WidenDacValue(frame.dac[i * 3 + 2])};
        colours[i] = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    }
    const int width = layout.picture.width;
    const int across = width / kWidth;
    for (int y = 0; y < kHeight; ++y) {
        if (!changed[y]) continue;
        uint32_t* wide = &wideRows_[size_t(y) * width];
        const uint8_t* source = &frame.pixels[size_t(y) * kWidth];
        for (int x = 0; x < kWidth; ++x) std::fill_n(wide + x * across, across, colours[source[x]]);
    }

    // Only the part of the picture inside the window is drawn.
    const int firstColumn = std::max(0, -layout.x);
    const int lastColumn = std::min(width, layout.window.width - layout.x);
    for (int row = 0; row < layout.picture.height; ++row) {
        int windowY = layout.y + row;
        if (windowY < 0 || windowY >= layout.window.height || lastColumn <= firstColumn) continue;
        const RowBlend& blend = rows_[row];
        if (!changed[blend.first] && !changed[blend.second]) continue;
        changedTop_ = std::min(changedTop_, windowY);
        changedBottom_ = std::max(changedBottom_, windowY + 1);
        const uint32_t* first = &wideRows_[size_t(blend.first) * width];
        uint32_t* out = &pixels_[size_t(windowY) * layout.window.width + layout.x];
        if (blend.weight == 0) {
            std::memcpy(out + firstColumn, first + firstColumn,
                        size_t(lastColumn - firstColumn) * sizeof(uint32_t));
            continue;
        }
        const uint32_t* second = &wideRows_[size_t(blend.second) * width];
        // Most neighbouring pixels are alike; only where they differ is there anything to mix.
        for (int x = firstColumn; x < lastColumn; ++x)
            out[x] = first[x] == second[x] ? first[x] : Blend(first[x], second[x], blend.weight);
    }
}

}  // namespace host
