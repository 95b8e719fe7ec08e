// The printer-port light gun: a box on a printer port that counts the beam's time from a frame
// signal to the aim point of up to two guns and shifts the counts out bit by bit. One bright
// frame is shown for the measurement; per-gun constants from "GUN.CFG" turn a count into a
// screen position.
#pragma once
#include <cstdint>

// Where the box answered (378h until detection finds it) and which guns: bit 0 gun 1, bit 1
// gun 2.
extern uint16_t gunPort;
extern uint16_t gunsPresent;
// The last status byte, after the XOR with 77h.
extern uint8_t gunStatusPrev;
// Set when a trigger pull saw no light: the next weapon-down poll reports it.
extern int16_t gunWeaponDown;

// One gun's conversion constants: the first three come from GUN.CFG.
struct GunConstants {
    double delay_for_first;
    double scan_width;
    double wrap_val;
    double x_scale;
};
extern GunConstants gunConstants[2];

// A count that wrapped during the frame is read with this added: one short of 2^18, as the
// box's counts are unwrapped.
constexpr double kGunCountWrap = 262143.0;
constexpr int kGunBytes = 10;  // b0..b4 of gun 1, b5..b9 of gun 2
constexpr uint8_t kGunIdentification = 0x9A;

struct GunCountPair {
    uint32_t gun[2];  // 18-bit counts; 0 = no light
};
struct GunPositions {
    // -1, -1 when a gun has no reading; a coordinate off the screen is -32768.
    int16_t x[2], y[2];
};

// The measurement: frame signals around one (bright, if flash is not 0) frame, then the
// shift-out of ten bytes from the box at gunPort.
void GunRead(uint8_t flash, uint8_t bytes[kGunBytes]);
// The 18-bit count in one gun's five bytes; 0 when its upper 16 bits are FFFFh (no light).
uint32_t GunCountOf(const uint8_t* gunBytes);
GunCountPair GunCounts(uint8_t flash);
GunPositions GunPosition(uint8_t flash);
// The status bits that rose since the last call.
uint8_t GunStatusEdges();
// Looks for the box on the BIOS's printer ports; sets gunPort, returns the gunsPresent mask.
uint16_t GunDetect();

// The device routines.
void GunStart();
int16_t GunTrigger(int16_t* x, int16_t* y);
int16_t GunWeaponDown();
