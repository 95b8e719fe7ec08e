/*
 * Answers the BIOS joystick call from the host's input state. It is registered as the one handler
 * for int 15h, so it must itself refuse the functions it does not know.
 */
#include "machine/bios/joystick.h"

#include "machine/bios/bios.h"
#include "machine/machine.h"

namespace machine {

namespace {
constexpr uint8_t kJoystickFunction = 0x84;
constexpr uint16_t kReadSwitches = 0;
constexpr uint16_t kReadSticks = 1;
constexpr Nanoseconds kStickReadTime = kMillisecond;

// Scales a signed 16-bit axis around the centre: -32768 gives 0, 0 gives 128 and 32767 gives 255.
// The division truncates, so moves of up to 255 either way still read 128.
uint16_t Reading(int16_t axis) { return uint16_t(Joystick::kCentre + axis * Joystick::kCentre / 32768); }
}  // namespace

Joystick::Joystick(Machine& machine) : machine_(machine) {
    machine.bios().SetSystemService([this](Regs& r) { Service(r); });
}

void Joystick::Service(Regs& r) {
    if (r.ah() != kJoystickFunction) {
        r.set_ah(0x86);  // no other system service here
        r.carry = true;
        return;
    }
    machine_.ServiceIsPoll(r.dx);  // it only reports the host's controller
    const HostInput& in = machine_.input();
    r.carry = false;
    if (r.dx == kReadSwitches) {
        // Switches read high when open: button 1 alone held clears bit 5 and gives D0h.
        uint8_t switches = 0xF0;
        for (int i = 0; i < 4; ++i)
            if (in.stickButtons[i]) switches &= uint8_t(~(0x10 << i));
        r.set_al(switches);
    } else if (r.dx == kReadSticks) {
        machine_.Charge(kStickReadTime);
        r.ax = Reading(in.stickX);
        r.bx = Reading(in.stickY);
        r.cx = 0;
        r.dx = 0;
    } else {
        r.carry = true;
    }
}

}  // namespace machine
