// Where the 320 x 200 picture sits in the window: integer scaling, the pixels' aspect, the
// white border around it and black letterboxing beyond; and which picture pixel a window
// point is over.
#pragma once
#include <cstdint>
#include <optional>

#include "host/host_options.h"

namespace host {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct PicturePoint {
    int x = 0;  // 0..319
    int y = 0;  // 0..199
    friend bool operator==(const PicturePoint&, const PicturePoint&) = default;
};

struct PictureLayout {
    Size window;      // the whole window (or screen), letterboxed in black
    int x = 0, y = 0;  // the picture's top left corner in the window
    Size picture;     // the scaled picture, without its border
    int border = 0;   // white frame around the picture
    friend bool operator==(const PictureLayout&, const PictureLayout&) = default;
};

// The picture at `scale` window pixels per picture pixel (4:3 gives 240 rows' height).
Size ScaledPicture(uint32_t scale, Aspect aspect);
// The window that holds the picture at `scale` and its border, with nothing to spare.
Size WindowFor(uint32_t scale, Aspect aspect, uint32_t border);
// The largest scale whose window fits in `room`; 1 when even that does not fit.
uint32_t LargestScale(Size room, Aspect aspect, uint32_t border);
// The picture at `scale`, centred in a window of size `window`.
PictureLayout CentredLayout(Size window, uint32_t scale, Aspect aspect, uint32_t border);
// The picture pixel under a window point; nothing outside the picture (the border is
// outside).
std::optional<PicturePoint> PictureAt(const PictureLayout& layout, int windowX, int windowY);

}  // namespace host
