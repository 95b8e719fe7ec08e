/*
 * Shifts a segment into a linear address (A000h becomes A0000h) and bounds-checks it before
 * mapping.
 */
#include "draw/screen.h"

#include "machine/memory.h"
#include "machine/pc.h"

uint8_t* ScreenBytes(uint16_t segment) {
    uint32_t base = uint32_t(segment) << 4;
    if (base + kScreenBytes > machine::kAddressSpace) return nullptr;
    return machine::HostPtr(base);
}
