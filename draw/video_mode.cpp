/*
 * Sets BIOS video modes and reads the font pointer after each switch, through int 10h.
 */
#include "draw/video_mode.h"

#include "machine/pc.h"

machine::FarPtr fontPointer;

void SetVideoMode(uint8_t mode, uint8_t keepMemory) {
    machine::Regs r;
    r.set_ah(0x00);
    // Mode 0x13 with keepMemory goes out as 0x93.
    r.set_al(uint8_t((mode & 0x7F) | (keepMemory ? 0x80 : 0)));
    machine::Int86(0x10, r);
    FetchFont();
}

void RestoreTextMode() { SetVideoMode(3, 0); }

void FetchFont() {
    machine::Regs r;
    r.ax = 0x1130;
    r.set_bh(1);
    machine::Int86(0x10, r);
    fontPointer = machine::FarPtr{r.es, r.bp};
}
