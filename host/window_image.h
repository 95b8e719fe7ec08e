// The window's pixels for one scanned-out frame: the picture in the DAC's colours at its
// scale, the white border, black letterboxing. XRGB8888, one word a pixel, row by row. In
// 4:3 each window row blends the two picture rows it falls between, so that every picture
// row is stretched by the same amount.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "host/picture_layout.h"
#include "machine/vga.h"

namespace host {

class WindowImage {
public:
    void Compose(const machine::VgaFrame& frame, const PictureLayout& layout);

    const PictureLayout& layout() const { return layout_; }
    // The window rows the last Compose changed: [changedTop, changedBottom).
    int changedTop() const { return changedTop_; }
    int changedBottom() const { return changedBottom_; }
    const uint32_t* pixels() const { return pixels_.data(); }
    uint32_t Pixel(int x, int y) const { return pixels_[size_t(y) * layout_.window.width + x]; }

private:
    // Which picture rows a window row of the picture shows, and how much of the second.
    struct RowBlend {
        int first;
        int second;
        uint32_t weight;  // of the second row, 0..255
    };
    void Lay(const PictureLayout& layout);
    void FillFrame();

    PictureLayout layout_;
    int changedTop_ = 0, changedBottom_ = 0;
    std::vector<uint32_t> pixels_;
    std::vector<RowBlend> rows_;
    std::vector<uint32_t> wideRows_;  // every picture row scaled across, in colours
    // The frame composed last, to find what changed.
    std::array<uint8_t, machine::VgaFrame::kWidth * machine::VgaFrame::kHeight> lastPixels_{};
    std::array<uint8_t, 256 * 3> lastDac_{};
};

}  // namespace host
