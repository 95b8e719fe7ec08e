/*
 * Swaps the window described by the global MovieWindow with a packed buffer, checking every bound
 * before the first byte moves. Screen rows are rowSkip bytes apart, buffer rows adjoin.
 */
#include "draw/swap_window.h"

#include <algorithm>

#include "draw/screen.h"
#include "machine/memory.h"
#include "machine/pc.h"
#include "movie/movie_window.h"

int16_t SwapWindow(uint8_t* buffer, uint32_t bufferSize) {
    const MovieWindowGeometry& w = MovieWindow;
    uint32_t rowBytes = w.width & ~1u;
    if (w.height == 0 || rowBytes == 0) return 0;
    // The last row has no skip after it: two rows of 208 with a skip of 112 span 320 + 208 = 528
    // bytes.
    uint32_t extent = uint32_t(w.height - 1) * (rowBytes + w.rowSkip) + rowBytes;
    uint32_t start = machine::FarPtr{w.segment, w.offset}.Linear();
    if (rowBytes * w.height > bufferSize || extent > uint32_t(kScreenBytes) ||
        start + extent > machine::kAddressSpace)
        return -1;
    uint8_t* row = machine::HostPtr(start);
    for (uint16_t y = 0; y < w.height; ++y) {
        std::swap_ranges(row, row + rowBytes, buffer);
        row += rowBytes + w.rowSkip;
        buffer += rowBytes;
    }
    return 0;
}
