// The video timing the board's counts are turned into positions with, read from the BIOS's
// video state and the CRTC and sequencer registers.
#include <cstring>

#include "input/board_gun.h"
#include "machine/pc.h"

namespace {

constexpr uint16_t kSequencerIndex = 0x3C4;
constexpr uint16_t kSequencerData = 0x3C5;
constexpr uint8_t kVideoModeThirteen = 0x13;

// LightGunProbeVideo replaces this with the port the BIOS reports, and must do so before it reads
// a CRTC register.
uint16_t crtcIndexPort = 0x3D4;

uint8_t ReadCrtc(uint8_t index) {
    machine::Outp(crtcIndexPort, index);
    return machine::Inp(uint16_t(crtcIndexPort + 1));
}

void WriteCrtcRegister(uint8_t index, uint8_t value) {
    machine::Outp(crtcIndexPort, index);
    machine::Outp(uint16_t(crtcIndexPort + 1), value);
}

int Abs(int v) { return v < 0 ? -v : v; }

}  // namespace

int16_t LightGunProbeVideo() {
    // The BIOS fills a 64-byte block in DOS memory.
    uint8_t state[64] = {};
    machine::Regs r;
    r.ax = 0x1B00;
    r.bx = 0;
    uint16_t seg = 0;
    // Four paragraphs of 16 bytes hold the 64-byte block.
    if (machine::DosAllocMem(4, &seg) != 0) return -1;
    r.es = seg;
    r.di = 0;
    machine::Int86(0x10, r);
    std::memcpy(state, machine::HostPtr(machine::FarPtr{seg, 0}), sizeof state);
    machine::DosFreeMem(seg);
    // AL returns 1Bh when the BIOS knows this call. The block is already freed here, and lightGun
    // is still untouched when this gives -1.
    if (r.al() != 0x1B) return -1;

    auto word = [&state](int at) { return uint16_t(state[at] | (state[at + 1] << 8)); };
    // Forces the low digit to 4: 3D4h stays 3D4h on a colour screen and 3B4h stays 3B4h on a
    // monochrome one.
    crtcIndexPort = uint16_t((word(0x1E) & 0x0FF0) + 4);
    lightGun.mode = state[0x04];
    int columns = word(0x05);
    int rowsLessOne = state[0x22];
    lightGun.linesPerChar = int16_t(word(0x23));
    lightGun.xMin = lightGun.yMin = 0;
    lightGun.xMax = int16_t(columns);
    lightGun.yMax = int16_t(rowsLessOne);

    // The vertical counts are wider than one register, so their bits 8 and 9 are gathered here:
    // bits 0 and 5 for the total, bits 2 and 7 for the retrace start.
    uint8_t overflow = ReadCrtc(0x07);
    // The register holds two less than the total: BFh with overflow 1Fh gives 191 + 256 + 2 = 449
    // lines.
    int verticalTotal = ReadCrtc(0x06) + ((overflow & 0x01) ? 0x100 : 0) +
                        ((overflow & 0x20) ? 0x200 : 0) + 2;
    // Registers 10h and 11h read as the vertical retrace registers with this bit.
    WriteCrtcRegister(0x03, uint8_t(ReadCrtc(0x03) | 0x80));
    int retraceEnd = ReadCrtc(0x11) & 0x0F;
    int retraceStart = ReadCrtc(0x10) + ((overflow & 0x04) ? 0x100 : 0) +
                       ((overflow & 0x80) ? 0x200 : 0);
    int width = Abs(retraceEnd - (retraceStart & 0x0F));
    // With a total of 449, a retrace start of 412 and a width of 2, tl is 35 and bl is 447.
    lightGun.tl = int16_t(verticalTotal - (retraceStart + width));
    lightGun.bl = int16_t(verticalTotal - width);
    lightGun.hTotal = ReadCrtc(0x00) + 5;

    machine::Outp(kSequencerIndex, 0x01);
    uint8_t clocking = machine::Inp(kSequencerData);
    lightGun.dotClocksPerChar = (clocking & 0x01) ? 8 : 9;
    // Bit 3 halves the dot clock, so each dot lasts two master clocks.
    lightGun.masterClocksPerChar = (clocking & 0x08) ? 2 : 1;

    static const int32_t kDotsPerPixelByMode[4] = {1, 1, 2, 4};  // CRTC 14h bits 6-5
    // A register value of 40h gives index 2, so two dot clocks a pixel.
    lightGun.dotClocksPerPixel = kDotsPerPixelByMode[(ReadCrtc(0x14) >> 5) & 3];
    // Mode 13h is named because it doubles its rows through the character height, not through bit
    // 7.
    lightGun.verticalScale = (ReadCrtc(0x09) & 0x80) || lightGun.mode == kVideoModeThirteen ? 2 : 1;

    // Both limits were in characters until here, and the sequencer had to be read first: 40
    // columns of 8 dots give 320.
    lightGun.xMax = int16_t(lightGun.xMax * lightGun.dotClocksPerChar);
    lightGun.yMax = int16_t(lightGun.yMax * lightGun.linesPerChar);
    return 0;
}
