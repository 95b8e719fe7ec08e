// The window's pixels for one scanned-out frame: the picture in the DAC's colours at its
// scale, the white border, black letterboxing. XRGB8888, one word a pixel, row by row. In
// 4:3 each window row blends the two picture rows it falls between, so that every picture
// row is stretched by the same amount.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "host/picture_layout.h"
#include "machine/hardware/vga.h"

namespace host {

// A part of the window: columns [left, right), rows [top, bottom).
struct WindowArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    friend bool operator==(const WindowArea&, const WindowArea&) = default;
};

class WindowImage {
public:
    // Into the image's own pixels.
    void Compose(const machine::VgaFrame& frame, const PictureLayout& layout);
    // Into `pixels` (the window's own, `pitch` words a row), which keep what was drawn there
    // from one frame to the next: a frame then costs only what changed, and no copy.
    void ComposeInto(const machine::VgaFrame& frame, const PictureLayout& layout,
                     uint32_t* pixels, int pitch);
    // The pixels no longer hold the last image (a new window surface): drawn whole next.
    void Forget() { target_ = nullptr; }

    const PictureLayout& layout() const { return layout_; }
    // What the last Compose changed: the smallest area that holds every changed pixel.
    const WindowArea& changed() const { return changed_; }
    const uint32_t* pixels() const { return target_; }
    uint32_t Pixel(int x, int y) const { return target_[size_t(y) * pitch_ + x]; }

private:
    // Which picture rows a window row of the picture shows, and how much of the second.
    struct RowBlend {
        int first;
        int second;
        uint32_t weight;  // of the second row, 0..255
        friend bool operator==(const RowBlend&, const RowBlend&) = default;
    };
    // The picture columns of a row that show something new: [first, last); empty if equal.
    struct Span {
        int first = 0, last = 0;
        bool Empty() const { return last <= first; }
    };
    void Lay(const PictureLayout& layout);
    void FillFrame();
    Span ChangedSpan(const machine::VgaFrame& frame, int y, const bool* entryChanged,
                     bool dacChanged) const;

    PictureLayout layout_;
    WindowArea changed_;
    std::vector<uint32_t> own_;
    uint32_t* target_ = nullptr;  // where the last image was drawn
    int pitch_ = 0;
    std::vector<RowBlend> rows_;
    // Each picture row's colours across the picture's window columns.
    std::vector<uint32_t> wide_;
    // The frame composed last, to find what changed.
    std::array<uint8_t, machine::VgaFrame::kWidth * machine::VgaFrame::kHeight> lastPixels_{};
    std::array<uint8_t, 256 * 3> lastDac_{};
};

}  // namespace host
