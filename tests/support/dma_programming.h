// DMA channel 1 programmed the way a sound driver does it, for the tests of the controller
// and of the cards that transfer through it.
#pragma once
#include <cstdint>

#include "machine/machine.h"

namespace test_support {

// Masks channel 1, sets its mode (the channel bits are added), address, page and count, and
// unmasks it. `count` is one less than the bytes to move.
inline void ProgramDmaChannel1(machine::Machine& m, uint32_t linear, uint16_t count, uint8_t mode) {
    m.Out(0x0A, 0x05);
    m.Out(0x0C, 0);
    m.Out(0x0B, uint8_t(mode | 1));
    m.Out(0x02, uint8_t(linear));
    m.Out(0x02, uint8_t(linear >> 8));
    m.Out(0x83, uint8_t(linear >> 16));
    m.Out(0x03, uint8_t(count));
    m.Out(0x03, uint8_t(count >> 8));
    m.Out(0x0A, 0x01);
}

}  // namespace test_support
