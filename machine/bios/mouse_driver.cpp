/*
 * Turns the host's pointer and buttons into driver state and events. Every sample period Sample
 * compares the host with the last state, collects the events the user's mask asks for and raises
 * the IRQ; Interrupt then hands them to the user's handler in one call. Service, behind int 33h,
 * sets the position, ranges, mask and handler that those two work with.
 */
#include "machine/bios/mouse_driver.h"

#include <algorithm>

#include "machine/hardware/pic.h"
#include "machine/machine.h"

namespace machine {

namespace {
constexpr uint8_t kMouseVector = 0x33;
constexpr uint16_t kDriverPresent = 0xFFFF;
constexpr uint16_t kButtonCount = 2;

// The first controller's lines start at vector 08h and the second's at 70h, so IRQ 12 gives 74h.
uint8_t IrqVector(int irq) { return uint8_t(irq < 8 ? 0x08 + irq : 0x70 + (irq - 8)); }
uint16_t MaskPort(int irq) { return irq < 8 ? 0x21 : 0xA1; }
}  // namespace

MouseDriver::MouseDriver(Machine& machine, const MouseSettings& settings)
    : machine_(machine), irq_(settings.wiring.irq) {
    Memory& mem = machine.mem();
    mem.SetVector(kMouseVector,
                  machine.RegisterHandler([this](Regs& r) { Service(r); }, "mouse.int33"));
    mem.SetVector(IrqVector(irq_),
                  machine.RegisterHandler([this](Regs&) { Interrupt(); }, "mouse.irq"));
    // As a driver loaded before the game would leave them: its line, and the cascade for a
    // line on the second controller, unmasked.
    Pic& pic = machine.pic();
    pic.Write(MaskPort(irq_), uint8_t(pic.Read(MaskPort(irq_)) & ~(1u << (irq_ & 7))));
    if (irq_ >= 8) pic.Write(0x21, uint8_t(pic.Read(0x21) & ~(1u << 2)));
    timed_ = machine.AddTimedDevice(this);
}

void MouseDriver::AdvanceTo(Nanoseconds now) {
    // Makes up each period that has passed, so a long step in time still takes every sample due.
    while (nextSample_ <= now) {
        nextSample_ += kSamplePeriod;
        Sample();
    }
}

void MouseDriver::Sample() {
    const HostInput& in = machine_.input();
    uint16_t events = 0;
    if (in.x != hostX_ || in.y != hostY_) {
        hostX_ = in.x;
        hostY_ = in.y;
        int16_t oldX = x_, oldY = y_;
        // Host x is doubled into the driver's space: 160 becomes 320. Limiting to 16 bits before
        // the cast keeps a far-off pointer from wrapping to the other side.
        x_ = int16_t(std::clamp(in.x * 2, -32768, 32767));
        y_ = int16_t(std::clamp(in.y, -32768, 32767));
        ClampPosition();
        if (x_ != oldX || y_ != oldY) events |= kMoved;
    }
    if (in.left != left_) events |= in.left ? kLeftPressed : kLeftReleased;
    if (in.right != right_) events |= in.right ? kRightPressed : kRightReleased;
    left_ = in.left;
    right_ = in.right;
    // Events add up until Interrupt takes them, so a press and a release in separate samples may
    // reach the handler together.
    pendingEvents_ |= events & userMask_;
    if (pendingEvents_ && !userHandler_.IsNull()) machine_.pic().Raise(irq_);
}

void MouseDriver::Interrupt() {
    // Taken and cleared before the call, so events that arrive while the user's handler runs are
    // kept for the next interrupt.
    uint16_t events = pendingEvents_;
    pendingEvents_ = 0;
    if (events && !userHandler_.IsNull()) {
        Regs r;
        r.ax = events;
        r.bx = Buttons();
        r.cx = uint16_t(x_);
        r.dx = uint16_t(y_);
        machine_.CallFar(userHandler_, r);
    }
    // Sent even when there was nothing to deliver, as after a handler swap dropped the events;
    // otherwise the line would stay blocked.
    if (irq_ >= 8) machine_.Out(0xA0, 0x20);
    machine_.Out(0x20, 0x20);
}

void MouseDriver::Service(Regs& r) {
    switch (r.ax) {
        case 0x00:
            Reset();
            r.ax = kDriverPresent;
            r.bx = kButtonCount;
            break;
        case 0x01:
            // Hides are counted and shows stop at 0: after two hides from 0, two shows are needed.
            if (pointerShown_ < 0) ++pointerShown_;
            break;
        case 0x02:
            --pointerShown_;
            break;
        case 0x04:
            x_ = int16_t(r.cx);
            y_ = int16_t(r.dx);
            ClampPosition();
            break;
        case 0x07:
            // The limits may come in either order; sorting them keeps the minimum at or below the
            // maximum, which std::clamp requires.
            minX_ = std::min(int16_t(r.cx), int16_t(r.dx));
            maxX_ = std::max(int16_t(r.cx), int16_t(r.dx));
            ClampPosition();
            break;
        case 0x08:
            minY_ = std::min(int16_t(r.cx), int16_t(r.dx));
            maxY_ = std::max(int16_t(r.cx), int16_t(r.dx));
            ClampPosition();
            break;
        case 0x14: {
            uint16_t oldMask = userMask_;
            FarPtr oldHandler = userHandler_;
            userMask_ = r.cx;
            userHandler_ = FarPtr{r.es, r.dx};
            // Events gathered under the old mask are dropped, so the new handler does not receive
            // them.
            pendingEvents_ = 0;
            r.cx = oldMask;
            r.es = oldHandler.seg;
            r.dx = oldHandler.off;
            break;
        }
        default:
            break;
    }
}

// The button states and last host position are left alone, so a button held across a reset does
// not count as a new press.
void MouseDriver::Reset() {
    x_ = 320;
    y_ = 100;
    minX_ = 0;
    maxX_ = 639;
    minY_ = 0;
    maxY_ = 199;
    pointerShown_ = -1;
    userMask_ = 0;
    userHandler_ = FarPtr{};
    pendingEvents_ = 0;
}

void MouseDriver::ClampPosition() {
    x_ = std::clamp(x_, minX_, maxX_);
    y_ = std::clamp(y_, minY_, maxY_);
}

uint16_t MouseDriver::Buttons() const { return uint16_t((left_ ? 1 : 0) | (right_ ? 2 : 0)); }

}  // namespace machine
