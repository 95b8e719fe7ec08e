/*
 * Drives the VGA through its ports and the video BIOS to produce a bright frame.
 * SaveAndWhitenPalette and RestorePalette share one static buffer, so a save has to come before
 * the restore, and a second save while the palette is white would overwrite the saved colours with
 * white. FillFlashStrip has to run before FlashOn shows the strip.
 */
#include "draw/palette_registers.h"

#include <cstring>

#include "draw/screen.h"
#include "machine/pc.h"

uint8_t flashColour = 0;

namespace {

constexpr uint16_t kDacReadIndex = 0x3C7;
constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;
constexpr uint16_t kInputStatus = 0x3DA;
constexpr uint16_t kCrtcIndex = 0x3D4;
constexpr uint8_t kRetrace = 0x08;
constexpr uint8_t kFullWhite = 63;
constexpr int kDacBytes = 256 * 3;

constexpr uint16_t kFlashStripOffset = 0xFC00;
// About a second of ISA reads: far beyond the 14 ms between two retraces.
constexpr uint32_t kRetraceWaitReads = 1000000;

uint8_t savedPalette[kDacBytes];

bool WaitRetraceState(bool inRetrace) {
    for (uint32_t i = 0; i < kRetraceWaitReads; ++i)
        if (((machine::Inp(kInputStatus) & kRetrace) != 0) == inRetrace) return true;
    return false;
}

}  // namespace

void SaveAndWhitenPalette() {
    machine::Outp(kDacReadIndex, 0);
    // The DAC steps to the next component after each access, so one index write serves all 768
    // bytes.
    for (uint8_t& value : savedPalette) value = machine::Inp(kDacData);
    machine::Outp(kDacWriteIndex, 0);
    for (int i = 0; i < kDacBytes; ++i) machine::Outp(kDacData, kFullWhite);
}

void RestorePalette() {
    machine::Outp(kDacWriteIndex, 0);
    for (uint8_t value : savedPalette) machine::Outp(kDacData, value);
}

uint8_t BrightestColour(uint8_t first, uint8_t last) {
    int best = 0;
    uint8_t result = 0;
    // An int counter lets the loop end when `last` is 255; a uint8_t would wrap to 0.
    for (int i = first; i <= last; ++i) {
        machine::Regs r;
        r.ax = 0x1015;
        r.bx = uint16_t(i);
        machine::Int86(0x10, r);
        int sum = r.dh() + r.ch() + r.cl();
        if (sum > best) {
            best = sum;
            result = uint8_t(i);
        }
    }
    return result;
}

void FillFlashStrip(uint8_t colour) {
    std::memset(machine::HostPtr(machine::FarPtr{kScreenSegment, kFlashStripOffset}), colour,
                kScreenWidth);
    flashColour = colour;
}

bool WaitRetraceStart() { return WaitRetraceState(true); }
bool WaitRetraceEnd() { return WaitRetraceState(false); }

void WriteCrtc(uint8_t index, uint8_t value) {
    machine::OutpW(kCrtcIndex, uint16_t(index | (value << 8)));
}

// Neither switch writes the low byte of the start address, so the strip begins exactly at FC00h
// only while that byte is 0.
void FlashOn() {
    WriteCrtc(kCrtcStartHigh, kStripStartHigh);
    WriteCrtc(kCrtcOffset, 0);
}

void FlashOff() {
    WriteCrtc(kCrtcOffset, kPictureOffset);
    WriteCrtc(kCrtcStartHigh, 0);
}
