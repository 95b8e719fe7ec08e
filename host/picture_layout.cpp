/*
 * Computes the window and picture sizes for a whole-number scale, places the picture in the window
 * and maps window points back to picture pixels. The other sizes build on ScaledPicture, so the
 * aspect changes the height in one place only.
 */
#include "host/picture_layout.h"

#include "machine/hardware/vga.h"

namespace host {

namespace {

constexpr int kWidth = machine::VgaFrame::kWidth;
constexpr int kHeight = machine::VgaFrame::kHeight;
constexpr int kMonitorHeight = 240;  // 200 rows shown on a 4:3 screen 320 pixels wide

}  // namespace

Size ScaledPicture(uint32_t scale, Aspect aspect) {
    int rows = aspect == Aspect::k4x3 ? kMonitorHeight : kHeight;
    return {kWidth * int(scale), rows * int(scale)};
}

Size WindowFor(uint32_t scale, Aspect aspect, uint32_t border) {
    Size picture = ScaledPicture(scale, aspect);
    return {picture.width + 2 * int(border), picture.height + 2 * int(border)};
}

// Tries the next scale before taking it. A 1920 x 1080 room at 4:3 without border takes 4 (1280 x
// 960), as 5 would need 1200 rows.
uint32_t LargestScale(Size room, Aspect aspect, uint32_t border) {
    uint32_t scale = 1;
    while (scale < kMaxScale) {
        Size next = WindowFor(scale + 1, aspect, border);
        if (next.width > room.width || next.height > room.height) break;
        ++scale;
    }
    return scale;
}

PictureLayout CentredLayout(Size window, uint32_t scale, Aspect aspect, uint32_t border) {
    PictureLayout layout;
    layout.window = window;
    layout.picture = ScaledPicture(scale, aspect);
    // Negative when the window is smaller than the picture: 300 against 320 gives -10.
    layout.x = (window.width - layout.picture.width) / 2;
    layout.y = (window.height - layout.picture.height) / 2;
    layout.border = int(border);
    return layout;
}

std::optional<PicturePoint> PictureAt(const PictureLayout& layout, int windowX, int windowY) {
    int dx = windowX - layout.x, dy = windowY - layout.y;
    if (dx < 0 || dy < 0 || dx >= layout.picture.width || dy >= layout.picture.height)
        return std::nullopt;
    // At 4:3 and scale 1, row 239 gives 239 * 200 / 240 = 199, the last picture row.
    return PicturePoint{dx * kWidth / layout.picture.width, dy * kHeight / layout.picture.height};
}

}  // namespace host
