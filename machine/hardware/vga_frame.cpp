// A scanned-out picture's colours. A file of its own: the video file writer, loaded apart
// from the programs, builds it too.
#include <cstring>

#include "machine/hardware/vga.h"

namespace machine {

Rgb8 VgaFrame::Colour(int x, int y) const {
    const uint8_t* entry = &dac[Index(x, y) * 3];
    return {WidenDacValue(entry[0]), WidenDacValue(entry[1]), WidenDacValue(entry[2])};
}

void VgaFrame::ToRgb24(uint8_t* out) const {
    std::array<uint8_t, 256 * 3> wide;
    for (size_t i = 0; i < wide.size(); ++i) wide[i] = WidenDacValue(dac[i]);
    for (uint8_t index : pixels) {
        std::memcpy(out, &wide[index * 3], 3);
        out += 3;
    }
}

}  // namespace machine
