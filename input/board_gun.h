// The light-gun board: two gun inputs (A, B), two 8254-type counters and an interrupt line.
// A trigger pull whitens the palette and arms the board; at its second interrupt the counters
// hold scan lines and dot-clock tics up to the beam's crossing of the aim point, which with the
// VGA's own timing give the screen position. Offsets, polarity, IRQ and base address come from
// "lightgun.cal".
#pragma once
#include <cstdint>

inline constexpr char kLightGunCalName[] = "lightgun.cal";

struct LightGunSetup {
    int16_t mode;                   // BIOS video mode
    int16_t tl;                     // scan lines from the end of vertical retrace to the picture
    int16_t bl;                     // vertical total less the retrace width
    int32_t hTotal;                 // character clocks a scan line, blanking included
    int16_t linesPerChar;
    int32_t dotClocksPerChar;       // 8 or 9
    int32_t masterClocksPerChar;    // 1 or 2
    int32_t dotClocksPerPixel;      // 1, 2 or 4
    int32_t dotClocksPerTic;        // 4 or 8
    int16_t xMin, xMax, yMin, yMax;
    int16_t verticalScale;          // scan lines a pixel row
    int16_t xOffsetA, yOffsetA;
    int16_t xOffsetB, yOffsetB;
    int16_t gunPolarity;
    int16_t irqNumber;
    uint16_t baseAddress;           // 110h, 280h, 310h or 350h
};
extern LightGunSetup lightGun;

// 0 idle, 1 armed, 2 first interrupt seen, 3 counters latched. Shared with the board's handler.
extern volatile int16_t boardState;

// Device state: 0 idle, 1 flash in progress, 2 waiting for release.
extern int16_t lgState;
extern int16_t lgGun;
extern uint32_t lgReleaseDeadline;
extern int16_t lgWeaponDown;

// 0, or -1 when the display is no VGA, the file cannot be opened, or it holds what no
// calibration gives: an IRQ that cannot be used (only 0..7 on the master controller), an
// offset beyond a scan line across or a frame down.
int16_t LightGunOpen(const char* name);
void LightGunClose();
// 1 gun A, 2 gun B, 3 both, 0 none.
int16_t LightGunTriggers();
void LightGunArm(int16_t gun);
// 1 while the measurement is on its way; a board that never interrupts a second time stops
// counting as busy a quarter of a second after it was armed.
int16_t LightGunBusy();
// 0 and the position, or -1: no light, outside the limits, or no measurement came.
int16_t LightGunPosition(int16_t* x, int16_t* y, int16_t gun);
// 0, or -1 when the BIOS does not report the VGA state.
int16_t LightGunProbeVideo();

// The device routines.
void LightGunStart();
void LightGunStop();
int16_t LightGunTrigger(int16_t* x, int16_t* y);
int16_t LightGunWeaponDown();
