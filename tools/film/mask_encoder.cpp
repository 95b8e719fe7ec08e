// Mask frames: per row of cells one span from the first changed cell to the last, in
// groups of 8 cells with a bit set for each changed one; runs of unchanged rows become
// skips. Without a previous picture every cell counts as changed.
#include <algorithm>
#include <string>

#include "tools/film/frame_cells.h"

namespace {

constexpr int kGroupCells = 8;
constexpr int kMaxGroups = 127;
constexpr int kMaxSkipRows = 255;
constexpr int kMaxSpanStart = 511;  // c1 plus the 256 of c0's bit 7, in screen pixels

struct MaskStreams {
    std::vector<uint8_t> control;
    std::vector<uint8_t> pixels;
};

// Skips `rows` screen rows, in words of at most 255 rows that keep the cell rows whole.
void PutSkip(int rows, int scaleY, MaskStreams& out) {
    const int most = kMaxSkipRows - kMaxSkipRows % scaleY;
    for (; rows > 0; rows -= std::min(rows, most)) {
        out.control.push_back(0);
        out.control.push_back(uint8_t(std::min(rows, most)));
    }
}

void PutSpan(const FrameCells& cells, int row, int first, int last, MaskStreams& out) {
    const int start = std::min(first, kMaxSpanStart / cells.scaleX());
    const int groups = (last - start) / kGroupCells + 1;
    if (groups > kMaxGroups)
        throw FrameEncodeError("row " + std::to_string(row * cells.scaleY()) +
                               " changes over " + std::to_string(groups) +
                               " groups, more than the 127 of a mask span");
    const int startPixel = start * cells.scaleX();
    out.control.push_back(uint8_t(groups | (startPixel >= 256 ? 0x80 : 0)));
    out.control.push_back(uint8_t(startPixel & 0xFF));
    for (int g = 0; g < groups; ++g) {
        uint8_t mask = 0;
        for (int bit = 0; bit < kGroupCells; ++bit) {
            const int column = start + g * kGroupCells + bit;
            if (column >= cells.columns() || cells.Unchanged(column, row)) continue;
            mask |= uint8_t(0x80 >> bit);
            out.pixels.push_back(cells.Value(column, row));
        }
        out.control.push_back(mask);
    }
}

}  // namespace

std::vector<uint8_t> EncodeMaskCells(const FrameCells& cells) {
    MaskStreams streams;
    int pendingSkip = 0;
    for (int row = 0; row < cells.rows(); ++row) {
        int first = cells.columns();
        int last = -1;
        for (int column = 0; column < cells.columns(); ++column) {
            if (cells.Unchanged(column, row)) continue;
            first = std::min(first, column);
            last = column;
        }
        if (last < 0) {
            pendingSkip += cells.scaleY();
            continue;
        }
        PutSkip(pendingSkip, cells.scaleY(), streams);
        pendingSkip = 0;
        PutSpan(cells, row, first, last, streams);
    }
    // The decoder reads control words until the rows are used up, unchanged ones included.
    PutSkip(pendingSkip, cells.scaleY(), streams);

    const size_t pixelOffset = streams.control.size();
    std::vector<uint8_t> data = {uint8_t(pixelOffset), uint8_t(pixelOffset >> 8)};
    data.insert(data.end(), streams.control.begin(), streams.control.end());
    data.insert(data.end(), streams.pixels.begin(), streams.pixels.end());
    return data;
}
