// Raw frames: width x height bytes, row after row.
#include <algorithm>
#include <cstring>

#include "movie/frame_decoders.h"
#include "movie/window_target.h"

// Each row is copied in 16-bit words, so an odd width loses its last pixel; every row
// still starts a whole `width` further on in the data and a `pitch` further on the screen.
// A short chunk fills the window as far as its bytes reach.
void DecodeRaw(const uint8_t* data, uint32_t length) {
    const WindowTarget window = CurrentWindowTarget();
    const size_t rowBytes = size_t(window.width) & ~size_t(1);
    uint8_t* row = window.first;
    const uint8_t* source = data;
    size_t left = length;
    for (int y = 0; y < window.height && left > 0; ++y) {
        std::memcpy(row, source, std::min(rowBytes, left));
        const size_t step = std::min(size_t(window.width), left);
        source += step;
        left -= step;
        row += window.pitch;
    }
}
