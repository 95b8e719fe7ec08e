/*
 * Polls the stick and its buttons through the BIOS and keeps the cursor in joyX and joyY.
 * JoystickStart has to run first, with the stick at rest, since every later reading is measured
 * against the centre it stores. The cursor moves on each trigger poll, so its speed follows the
 * polling rate as well as the deflection.
 */
#include "input/joystick_device.h"

#include <algorithm>

#include "base/run_flags.h"
#include "draw/gun_cursor.h"
#include "machine/pc.h"

int16_t joyX = 0;
int16_t joyY = 0;

namespace {

constexpr uint8_t kSystemInt = 0x15;
constexpr uint8_t kJoystickService = 0x84;
constexpr uint16_t kReadSwitches = 0;
constexpr uint16_t kReadSticks = 1;
// Switch bits in AL, 0 while pressed.
constexpr uint8_t kFirstButton = 0x10;
constexpr uint8_t kSecondButton = 0x20;

constexpr int16_t kMinX = 11, kMaxX = 309, kMinY = 2, kMaxY = 198;
// Readings per pixel of movement; smaller deflections are the dead band.
constexpr int kReadingsPerStepX = 4, kReadingsPerStepY = 8;

uint16_t centreX = 0;
uint16_t centreY = 0;
bool secondButtonWasDown = false;

machine::Regs CallService(uint16_t function) {
    machine::Regs r;
    r.set_ah(kJoystickService);
    r.dx = function;
    machine::Int86(kSystemInt, r);
    return r;
}

uint8_t ReadSwitches() { return CallService(kReadSwitches).al() & 0xF0; }

// C++ division truncates toward zero, as the deflection's step must.
int16_t Step(uint16_t reading, uint16_t centre, int readingsPerStep) {
    // Widened to int so that a reading below the centre goes negative: 90 against 100 at 4 a step
    // gives -2.
    return int16_t((int(reading) - int(centre)) / readingsPerStep);
}

}  // namespace

void JoystickStart() {
    machine::Regs sticks = CallService(kReadSticks);
    centreX = sticks.ax;
    centreY = sticks.bx;
    // One short of kMinX: x stays 10 until the first movement on either axis clamps it to at least
    // 11.
    joyX = 10;
    joyY = 10;
    // A button already held at the start must not count as a press.
    secondButtonWasDown = (ReadSwitches() & kSecondButton) == 0;
    deviceReady = 1;
}

int16_t JoystickTrigger(int16_t* x, int16_t* y) {
    uint8_t switches = ReadSwitches();
    machine::Regs sticks = CallService(kReadSticks);
    int16_t dx = Step(sticks.ax, centreX, kReadingsPerStepX);
    int16_t dy = Step(sticks.bx, centreY, kReadingsPerStepY);
    if (dx != 0 || dy != 0) {
        joyX = int16_t(std::clamp(joyX + dx, int(kMinX), int(kMaxX)));
        joyY = int16_t(std::clamp(joyY + dy, int(kMinY), int(kMaxY)));
        machine::InterruptsOff off;
        MoveGunCursor(joyX, joyY);
    }
    *x = joyX;
    *y = joyY;
    return (switches & kFirstButton) == 0 ? 1 : 0;
}

int16_t JoystickWeaponDown() {
    bool down = (ReadSwitches() & kSecondButton) == 0;
    // Only the change from up to down counts, so holding the button reloads once.
    bool pressed = down && !secondButtonWasDown;
    secondButtonWasDown = down;
    return pressed ? 1 : 0;
}
