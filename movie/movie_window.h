// Where the frame decoders draw: the movie window on the destination surface. Filled by the
// video set-up when the player starts; read by the decoders and by the game's window exchange.
#pragma once
#include <cstdint>

struct MovieWindowGeometry {
    uint16_t segment = 0;  // segment of the top-left pixel, normalised (linear address / 16)
    uint16_t offset = 0;   // offset of the top-left pixel within `segment`, 0 to 15
    uint16_t width = 0;    // screen pixels (= bytes), from the movie header
    uint16_t height = 0;   // screen rows, from the movie header
    uint16_t pitch = 0;    // bytes from one screen row to the next: 320 on the VGA, else width
    uint16_t rowSkip = 0;  // pitch - width: from the end of a window row to the next one's start
};

extern MovieWindowGeometry MovieWindow;
