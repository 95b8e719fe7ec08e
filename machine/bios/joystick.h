// A joystick on the game port, read through the BIOS joystick service (int 15h, AH = 84h):
// DX = 0 gives the four switches in AL bits 4-7 (0 = pressed), DX = 1 the readings of stick
// A in AX, BX and of stick B in CX, DX. Reading the sticks takes about a millisecond, as the
// real port's timing loop does. Stick A and its switches follow the host's first controller;
// stick B reads 0, as an empty port does.
#pragma once
#include <cstdint>

#include "machine/regs.h"

namespace machine {

class Machine;

struct JoystickSettings {
    bool present = true;
};

class Joystick {
public:
    // A stick at rest reads kCentre; full deflection reads 0 or 2 * kCentre - 1.
    static constexpr int kCentre = 128;

    // Takes the BIOS's system service; lives as long as the machine (Machine::Own).
    explicit Joystick(Machine& machine);
    Joystick(const Joystick&) = delete;
    Joystick& operator=(const Joystick&) = delete;

private:
    void Service(Regs& regs);

    Machine& machine_;
};

}  // namespace machine
