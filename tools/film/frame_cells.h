// A frame as a layout's decoded pixels ("cells"): one screen pixel each, or pixel-doubled
// blocks of 2 x 1 or 2 x 2 screen pixels.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/film/frame_encode_error.h"

class FrameCells {
public:
    // Throws FrameEncodeError, naming `layoutName`, when the frame is not made of such blocks.
    FrameCells(const char* layoutName, const uint8_t* pixels, const uint8_t* previous,
               int width, int height, int scaleX, int scaleY);

    int columns() const { return width_ / scaleX_; }
    int rows() const { return height_ / scaleY_; }
    int scaleX() const { return scaleX_; }
    int scaleY() const { return scaleY_; }
    uint8_t Value(int column, int row) const {
        return pixels_[size_t(row) * scaleY_ * width_ + size_t(column) * scaleX_];
    }
    // True when the picture drawn over already shows the whole cell.
    bool Unchanged(int column, int row) const;

private:
    const uint8_t* pixels_;
    const uint8_t* previous_;
    int width_;
    int height_;
    int scaleX_;
    int scaleY_;
};

std::vector<uint8_t> EncodeRunCells(const FrameCells& cells);
std::vector<uint8_t> EncodeMaskCells(const FrameCells& cells);
