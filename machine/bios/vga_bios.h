// The video BIOS of the VGA card (int 10h): set and get the mode (text mode 3 and the
// 320 x 200 x 256 mode 13h), read a DAC entry, the 8 x 8 font pointer and the video state
// block. The font and the static functionality table sit in the ROM segment.
#pragma once
#include <cstdint>

#include "machine/regs.h"
#include "machine/types.h"
#include "machine/wiring.h"

namespace machine {

class Machine;
class Vga;

// Where the video BIOS keeps its tables in the ROM segment F000h.
constexpr uint16_t kFont8x8Offset = 0xA000;         // 256 glyphs x 8 bytes
constexpr uint16_t kStaticFunctionalityOffset = 0xA800;  // 16 bytes

class VgaBios {
public:
    // Puts the tables in the ROM, takes over int 10h and sets mode 3, as at power-on.
    VgaBios(Machine& machine, Vga& vga);
    void Service(Regs& regs);

private:
    void SetMode(Regs& regs);
    void GetMode(Regs& regs);
    void ReadDacEntry(Regs& regs);
    void FontPointer(Regs& regs);
    void VideoState(Regs& regs);

    Machine& machine_;
    Vga& vga_;
};

// Installs the VGA card and its BIOS on the machine; the machine owns both.
Vga& InstallVga(Machine& machine, const VgaWiring& wiring = kStandardPc.vga);

}  // namespace machine
