/*
 * Presents a screen-size frame as a grid of cells for the run and mask encoders. The constructor
 * proves that each block holds a single value, which is why Value may read just the top-left
 * pixel. The pixel buffers are not copied, so they must outlive the object.
 */
#include "tools/film/frame_cells.h"

#include <string>

FrameCells::FrameCells(const char* layoutName, const uint8_t* pixels, const uint8_t* previous,
                       int width, int height, int scaleX, int scaleY)
    : pixels_(pixels), previous_(previous), width_(width), height_(height), scaleX_(scaleX),
      scaleY_(scaleY) {
    const std::string layout = layoutName;
    if (width % scaleX != 0 || height % scaleY != 0)
        throw FrameEncodeError("the " + layout + " layout needs a frame size in whole " +
                               std::to_string(scaleX) + " x " + std::to_string(scaleY) +
                               " blocks, not " + std::to_string(width) + " x " +
                               std::to_string(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // With 2 x 2 blocks pixel (5,3) is compared with (4,2); with 1 x 1 each pixel meets
            // itself and passes.
            const int x0 = x - x % scaleX;
            const int y0 = y - y % scaleY;
            if (pixels[size_t(y) * width + x] != pixels[size_t(y0) * width + x0])
                throw FrameEncodeError("the " + layout + " layout needs a pixel-doubled frame: "
                                       "pixel " + std::to_string(x) + "," + std::to_string(y) +
                                       " differs from pixel " + std::to_string(x0) + "," +
                                       std::to_string(y0));
        }
}

// Compares the whole block, because the previous picture was never checked for doubling. Without
// one, every cell counts as changed.
bool FrameCells::Unchanged(int column, int row) const {
    if (!previous_) return false;
    for (int dy = 0; dy < scaleY_; ++dy) {
        const size_t at = size_t(row * scaleY_ + dy) * width_ + size_t(column) * scaleX_;
        for (int dx = 0; dx < scaleX_; ++dx)
            if (pixels_[at + dx] != previous_[at + dx]) return false;
    }
    return true;
}
