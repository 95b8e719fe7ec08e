/*
 * Encodes a frame in a named layout, or tries them all and keeps the smallest result. A single
 * table ties each layout to its name, chunk type, coding and cell scale, and the lookups, the name
 * list and the automatic choice all read it. EncodeIn does the work for one layout and throws
 * FrameEncodeError when that layout cannot carry the frame, which the automatic choice takes as a
 * reason to pass over it.
 */
#include "tools/film/frame_encoder.h"

#include <string>

#include "tools/film/frame_cells.h"

namespace {

enum class Coding { kRaw, kRuns, kMasks, kNone };

// One row of the layout table. Rows that share a coding differ only in cell scale and chunk type,
// so one encoder serves all three scales.
struct LayoutEntry {
    FrameLayout layout;
    const char* name;
    uint16_t chunkType;
    Coding coding;
    int scaleX;
    int scaleY;
};

// In the order `auto` tries them, so that of equal sizes the simpler layout wins.
constexpr LayoutEntry kLayouts[] = {
    {FrameLayout::kRaw, "raw", 2, Coding::kRaw, 1, 1},
    {FrameLayout::kRuns, "runs", 8, Coding::kRuns, 1, 1},
    {FrameLayout::kRunsWide, "runs-wide", 12, Coding::kRuns, 2, 1},
    {FrameLayout::kRunsDouble, "runs-double", 14, Coding::kRuns, 2, 2},
    {FrameLayout::kMasks, "masks", 5, Coding::kMasks, 1, 1},
    {FrameLayout::kMasksWide, "masks-wide", 13, Coding::kMasks, 2, 1},
    {FrameLayout::kMasksDouble, "masks-double", 15, Coding::kMasks, 2, 2},
    {FrameLayout::kAuto, "auto", 0, Coding::kNone, 1, 1},
};

// The reference is to the static table, so it and the name in it stay valid for the whole program.
const LayoutEntry& EntryOf(FrameLayout layout) {
    for (const LayoutEntry& entry : kLayouts)
        if (entry.layout == layout) return entry;
    throw FrameEncodeError("unknown frame layout");
}

EncodedFrame EncodeIn(const LayoutEntry& entry, const uint8_t* pixels, const uint8_t* previous,
                      int width, int height) {
    EncodedFrame frame{entry.chunkType, {}};
    if (entry.coding == Coding::kRaw) {
        // The raw decoder copies 16-bit words and would lose an odd width's last column.
        if (width % 2 != 0)
            throw FrameEncodeError("the raw layout needs an even width, not " +
                                   std::to_string(width));
        // Raw data is the pixels as they are, so `previous` plays no part.
        frame.data.assign(pixels, pixels + size_t(width) * height);
    } else {
        // Building the cells checks the block structure, so a frame that is not doubled as the
        // layout needs throws before any encoding.
        const FrameCells cells(entry.name, pixels, previous, width, height, entry.scaleX,
                               entry.scaleY);
        frame.data = entry.coding == Coding::kRuns ? EncodeRunCells(cells) : EncodeMaskCells(cells);
    }
    // The limit is 65536 - 22 = 65514 bytes, tested after encoding because the size of runs and
    // masks depends on the picture.
    if (frame.data.size() > kMaxFrameBytes)
        throw FrameEncodeError("the frame takes " + std::to_string(frame.data.size()) +
                               " bytes in the " + entry.name + " layout, more than the " +
                               std::to_string(kMaxFrameBytes) + " of a frame chunk");
    return frame;
}

}  // namespace

const char* FrameLayoutName(FrameLayout layout) { return EntryOf(layout).name; }

// For kAuto this gives 1 x 1, the scale of its table row, not that of the layout finally picked.
CellScale LayoutCellScale(FrameLayout layout) {
    const LayoutEntry& entry = EntryOf(layout);
    return {entry.scaleX, entry.scaleY};
}

// The match is exact, including case, and "auto" is accepted like the others.
std::optional<FrameLayout> FrameLayoutByName(std::string_view name) {
    for (const LayoutEntry& entry : kLayouts)
        if (name == entry.name) return entry.layout;
    return std::nullopt;
}

std::string FrameLayoutNames() {
    std::string names;
    for (const LayoutEntry& entry : kLayouts) {
        if (!names.empty()) names += ", ";
        names += entry.name;
    }
    return names;
}

std::vector<uint8_t> ExpandCells(const std::vector<uint8_t>& cells, int width, int height,
                                 CellScale scale) {
    if (scale.x == 1 && scale.y == 1) return cells;
    // `width` must be a multiple of scale.x for the row offsets to hold. At width 320 and scale 2
    // x 2 there are 160 columns, and pixel (5,3) reads cell 1 * 160 + 2 = 162.
    const int columns = width / scale.x;
    std::vector<uint8_t> pixels(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * width + x] = cells[size_t(y / scale.y) * columns + x / scale.x];
    return pixels;
}

EncodedFrame EncodeFrame(FrameLayout layout, const uint8_t* pixels, const uint8_t* previous,
                         int width, int height) {
    if (width < 0 || height < 0)
        throw FrameEncodeError("a frame cannot be " + std::to_string(width) + " x " +
                               std::to_string(height));
    if (layout != FrameLayout::kAuto)
        return EncodeIn(EntryOf(layout), pixels, previous, width, height);

    // Every layout that carries the frame exactly is a candidate; the smallest wins.
    std::optional<EncodedFrame> smallest;
    std::string reasons;
    for (const LayoutEntry& entry : kLayouts) {
        // The kAuto row has no coding of its own and is not a candidate.
        if (entry.coding == Coding::kNone) continue;
        try {
            EncodedFrame frame = EncodeIn(entry, pixels, previous, width, height);
            // Strictly smaller, so a tie keeps the layout that comes earlier in the table.
            if (!smallest || frame.data.size() < smallest->data.size()) smallest = std::move(frame);
        } catch (const FrameEncodeError& error) {
            // Collected for every layout that refuses, but reported only when none succeeds. Other
            // exceptions, such as running out of memory, are not caught and end the search.
            reasons += std::string("; ") + entry.name + ": " + error.what();
        }
    }
    if (!smallest) throw FrameEncodeError("no frame layout can carry the frame" + reasons);
    return *smallest;
}
