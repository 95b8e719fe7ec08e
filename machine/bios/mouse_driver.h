// A mouse with its resident driver (int 33h): reset, show and hide the pointer, set the
// position, the horizontal and vertical ranges, and swap the user's event handler. Positions
// are in the driver's 640 x 200 space (twice the screen's x). The mouse reports through its
// IRQ (12 on the standard PC), sampling the host's pointer every 10 ms; the IRQ handler
// calls the user's handler with AX = events, BX = buttons, CX = x, DX = y and interrupts
// disabled.
#pragma once
#include <cstdint>

#include "machine/claim.h"
#include "machine/port_device.h"
#include "machine/regs.h"
#include "machine/types.h"
#include "machine/wiring.h"

namespace machine {

class Machine;

struct MouseSettings {
    bool present = true;  // without a mouse nothing answers int 33h and its reset gives AX = 0
    MouseWiring wiring = kStandardPc.mouse;
};

class MouseDriver final : public TimedDevice {
public:
    static constexpr Nanoseconds kSamplePeriod = 10 * kMillisecond;

    // Loads the driver: takes int 33h and the IRQ's vector and unmasks the IRQ. The vectors
    // lead into the driver, so it lives as long as the machine (Machine::Own).
    MouseDriver(Machine& machine, const MouseSettings& settings);
    MouseDriver(const MouseDriver&) = delete;
    MouseDriver& operator=(const MouseDriver&) = delete;
    Nanoseconds NextEvent() const override { return nextSample_; }
    void AdvanceTo(Nanoseconds now) override;

private:
    // Event mask bits, as the user's handler receives them.
    enum : uint16_t {
        kMoved = 0x01,
        kLeftPressed = 0x02,
        kLeftReleased = 0x04,
        kRightPressed = 0x08,
        kRightReleased = 0x10,
    };

    void Service(Regs& regs);
    void Interrupt();
    void Sample();
    void Reset();
    void ClampPosition();
    uint16_t Buttons() const;

    Machine& machine_;
    int irq_;
    Nanoseconds nextSample_ = kSamplePeriod;

    int16_t x_ = 320, y_ = 100;
    int16_t minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 199;
    int pointerShown_ = -1;  // shown while 0 or above
    bool left_ = false, right_ = false;
    // The host pointer at the last sample: the driver's position follows its moves only, so
    // a position the program sets stays until the pointer moves again.
    int hostX_ = -1, hostY_ = -1;

    uint16_t userMask_ = 0;
    FarPtr userHandler_;
    uint16_t pendingEvents_ = 0;
    Claim timed_;
};

}  // namespace machine
