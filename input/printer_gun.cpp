#include "input/printer_gun.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/fatal.h"
#include "base/run_flags.h"
#include "draw/palette_registers.h"
#include "input/printer_gun_config.h"
#include "machine/bios/bios.h"
#include "machine/pc.h"

uint16_t gunPort = 0x378;
uint16_t gunsPresent = 0;
uint8_t gunStatusPrev = 0;
int16_t gunWeaponDown = 0;
GunConstants gunConstants[2] = {};

namespace {

constexpr uint8_t kFrameSignal[] = {1, 3, 2, 0};
constexpr uint8_t kStatusXor = 0x77;
constexpr uint8_t kTriggerEdge = 0x80;
constexpr uint8_t kSecondInputEdge = 0x10;
constexpr uint8_t kGun1Data = 0x20;
constexpr uint8_t kGun2Data = 0x08;

// The shot positions the play area accepts, and where the box's second input shoots.
constexpr int16_t kMinX = 20, kMaxX = 300, kMinY = 10, kMaxY = 195;
constexpr int16_t kSecondInputX = 20, kSecondInputY = 195;

// A position worked out off every play area: a line or column before the screen's first, or
// one too far for any 16-bit position. It is never the -1 of a gun that saw no light.
constexpr int16_t kOffScreen = INT16_MIN;

// Beyond this a quotient or a product is no line or column of any frame.
constexpr double kWidestValue = 2147483648.0;

// The value truncated toward zero, as a 16-bit position: kOffScreen below 0 or beyond 16 bits.
int16_t ScreenPosition(double value) {
    if (!(std::fabs(value) < kWidestValue)) return kOffScreen;
    int64_t position = int64_t(value);
    return position < 0 || position > INT16_MAX ? kOffScreen : int16_t(position);
}

void SendFrameSignal() {
    machine::InterruptsOff off;
    for (uint8_t value : kFrameSignal) machine::Outp(gunPort, value);
}

}  // namespace

uint32_t GunCountOf(const uint8_t* b) {
    uint16_t upper = uint16_t((b[2] << 8) | b[3]);
    if (upper == 0xFFFF) return 0;
    return (uint32_t(upper) << 2) + (b[4] >> 6);
}

void GunRead(uint8_t flash, uint8_t bytes[kGunBytes]) {
    if (flash) WriteCrtc(kCrtcStartHigh, kStripStartHigh);
    std::memset(bytes, 0, kGunBytes);
    WaitRetraceStart();
    if (flash) WriteCrtc(kCrtcOffset, 0);
    WaitRetraceEnd();
    SendFrameSignal();
    if (flash) WriteCrtc(kCrtcStartHigh, 0);
    WaitRetraceStart();
    if (flash) WriteCrtc(kCrtcOffset, kPictureOffset);
    WaitRetraceStart();
    SendFrameSignal();
    for (int i = 0; i < 5; ++i) {
        for (int bit = 7; bit >= 0; --bit) {
            machine::Outp(gunPort, 1);
            machine::Outp(gunPort, 0);
            uint8_t status = machine::Inp(uint16_t(gunPort + 1));
            if (status & kGun1Data) bytes[i] |= uint8_t(1 << bit);
            if (status & kGun2Data) bytes[i + 5] |= uint8_t(1 << bit);
        }
    }
    machine::Outp(gunPort, 0);
}

GunCountPair GunCounts(uint8_t flash) {
    uint8_t b[kGunBytes];
    GunRead(flash, b);
    return {{GunCountOf(b), GunCountOf(b + 5)}};
}

GunPositions GunPosition(uint8_t flash) {
    GunCountPair counts = GunCounts(flash);
    GunPositions result = {{-1, -1}, {-1, -1}};
    for (int g = 0; g < 2; ++g) {
        uint32_t c = counts.gun[g];
        const GunConstants& k = gunConstants[g];
        // An uncalibrated gun (scan width 0) has no position either.
        if (c == 0 || !(gunsPresent & (1 << g)) || k.scan_width == 0) continue;
        double t = c;
        // The count wrapped during the frame.
        if (t < k.wrap_val) t += kGunCountWrap;
        t += k.delay_for_first;
        // A count from before the first line (t below 0) gives a line below 0: truncated
        // toward zero, it keeps its sign, and the position is off the screen.
        double line = std::trunc(t / k.scan_width);
        if (!(std::fabs(line) < kWidestValue)) {
            result.x[g] = result.y[g] = kOffScreen;
            continue;
        }
        double frac = t - line * k.scan_width;
        result.x[g] = ScreenPosition(frac * k.x_scale);
        result.y[g] = ScreenPosition(std::trunc(line / 2));  // two scan lines a pixel row
    }
    return result;
}

uint8_t GunStatusEdges() {
    uint8_t s = machine::Inp(uint16_t(gunPort + 1)) ^ kStatusXor;
    uint8_t rose = s & (s ^ gunStatusPrev);
    gunStatusPrev = s;
    return rose;
}

uint16_t GunDetect() {
    machine::Regs r;
    machine::Int86(0x11, r);
    int ports = r.ax >> 14;
    uint16_t found = 0;
    uint16_t before = gunPort;
    for (int i = 0; i < ports && found == 0; ++i) {
        uint16_t port =
            machine::PeekW(machine::FarPtr{machine::kBiosDataSeg,
                                           uint16_t(machine::bda::kPrinterPorts + 2 * i)});
        gunPort = port;
        uint8_t b[kGunBytes];
        GunRead(0, b);
        if (b[0] == kGunIdentification) found = 1;
        if (b[5] == kGunIdentification) found |= 2;
    }
    if (!found) gunPort = before;
    return found;
}

void GunStart() {
    gunWeaponDown = 0;
    flashColour = BrightestColour(16, 125);
    gunsPresent = GunDetect();
    FillFlashStrip(flashColour);
    int16_t guns = GunConfigRead(kGunConfigName);
    if (guns < 0 || !(guns & 1)) FatalError("Player 1 gun not installed\n");
    GunStatusEdges();
    deviceReady = 1;
}

int16_t GunTrigger(int16_t* x, int16_t* y) {
    *x = 0;
    *y = 0;
    uint8_t rose = GunStatusEdges();
    if (rose & kSecondInputEdge) {
        *x = kSecondInputX;
        *y = kSecondInputY;
        return 1;
    }
    if (!(rose & kTriggerEdge)) return 0;
    GunPositions at = GunPosition(flashColour);
    if (at.x[0] == -1) {
        gunWeaponDown = 1;
        return 0;
    }
    if (at.x[0] < kMinX || at.x[0] > kMaxX || at.y[0] < kMinY || at.y[0] > kMaxY) return 0;
    *x = at.x[0];
    *y = at.y[0];
    return 1;
}

int16_t GunWeaponDown() {
    if (!gunWeaponDown) return 0;
    gunWeaponDown = 0;
    return 1;
}
