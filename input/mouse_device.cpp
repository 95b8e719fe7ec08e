/*
 * Splits the work between the driver's interrupt and the main loop. MouseEventHandler records
 * button events as flags and stores the aim, and the two polls consume the press flags later.
 * MouseStart saves the handler and mask that were installed before, and MouseStop puts them back,
 * so it must follow a MouseStart that got that far.
 */
#include "input/mouse_device.h"

#include "base/fatal.h"
#include "base/run_flags.h"
#include "draw/gun_cursor.h"
#include "input/input_device.h"
#include "input/input_limits.h"
#include "machine/pc.h"

int16_t mouseLeftPressed = 0;
int16_t mouseLeftReleased = 0;
int16_t mouseRightPressed = 0;
int16_t mouseRightReleased = 0;

namespace {

constexpr uint8_t kMouseInt = 0x33;
enum MouseFunction : uint16_t {
    kReset = 0x00,
    kShowPointer = 0x01,
    kHidePointer = 0x02,
    kSetPosition = 0x04,
    kHorizontalRange = 0x07,
    kVerticalRange = 0x08,
    kSwapHandler = 0x14,
};
enum EventBit : uint16_t {
    kMoved = 0x01,
    kLeftPressed = 0x02,
    kLeftReleased = 0x04,
    kRightPressed = 0x08,
    kRightReleased = 0x10,
    kAnyButton = 0x1E,
};
// Movement and the presses and releases of the left and right buttons: 01h + 1Eh.
constexpr uint16_t kEventsWanted = 0x1F;

uint16_t previousEventMask = 0;
machine::FarPtr previousHandler;

machine::Regs CallDriver(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
    machine::Regs r;
    r.ax = function;
    r.cx = cx;
    r.dx = dx;
    machine::Int86(kMouseInt, r);
    return r;
}

// Installs a handler and mask; returns what the driver had before.
machine::Regs SwapHandler(machine::FarPtr handler, uint16_t mask) {
    machine::Regs r;
    r.ax = kSwapHandler;
    r.cx = mask;
    r.es = handler.seg;
    r.dx = handler.off;
    machine::Int86(kMouseInt, r);
    return r;
}

}  // namespace

void MouseStart() {
    // The reset leaves AX at 0 when no driver answers. This comes before the handler is installed,
    // so there is nothing to undo yet.
    if (CallDriver(kReset).ax == 0) FatalError("No mouse installed\n");
    CallDriver(kSetPosition, 100, 100);
    CallDriver(kShowPointer);
    {
        // The handler reaches the game's data directly, so nothing needs to be left for it
        // in low memory first.
        machine::InterruptsOff off;
        machine::FarPtr handler = machine::HandlerAddress(MouseEventHandler, "MouseEventHandler");
        machine::Regs previous = SwapHandler(handler, kEventsWanted);
        // The swap returns the old values in the registers that carried the new ones: the mask in
        // CX, the handler in ES:DX.
        previousEventMask = previous.cx;
        previousHandler = machine::FarPtr{previous.es, previous.dx};
    }
    // Set only now, when MouseStop has a previous handler to restore.
    deviceReady = 1;
    // The game draws its own gun cursor.
    CallDriver(kHidePointer);
    // These limits are in driver units; the handler halves x afterwards.
    CallDriver(kHorizontalRange, uint16_t(kInputLimits.mouseMinX), uint16_t(kInputLimits.mouseMaxX));
    CallDriver(kVerticalRange, uint16_t(kInputLimits.mouseMinY), uint16_t(kInputLimits.mouseMaxY));
}

void MouseStop() {
    machine::InterruptsOff off;
    SwapHandler(previousHandler, previousEventMask);
}

void MouseEventHandler(machine::Regs& regs) {
    // The interrupt flag is put back as it was found, because the handler may be entered with
    // interrupts already off.
    uint16_t flags = machine::SaveFlags();
    machine::Cli();
    uint16_t events = regs.ax;
    // The driver's 640 columns become the screen's 320: 639 gives 319.
    int16_t x = int16_t(int16_t(regs.cx) >> 1);
    int16_t y = int16_t(regs.dx);
    if (events & kAnyButton) {
        // A plain move leaves the aim alone; a release sets it just as a press does.
        aimX = x;
        aimY = y;
    }
    if (events & kMoved) MoveGunCursor(x, y);
    if (events & kRightPressed) mouseRightPressed = 1;
    if (events & kRightReleased) mouseRightReleased = 1;
    if (events & kLeftPressed) mouseLeftPressed = 1;
    if (events & kLeftReleased) mouseLeftReleased = 1;
    machine::RestoreFlags(flags);
}

int16_t MouseTrigger(int16_t* x, int16_t* y) {
    // The flag is no counter: two presses between polls give one shot.
    if (!mouseLeftPressed) return 0;
    *x = aimX;
    *y = aimY;
    mouseLeftPressed = 0;
    return 1;
}

int16_t MouseWeaponDown() {
    // A press outside the area stays pending until a button event puts the aim inside it.
    if (!mouseRightPressed || aimY < kInputLimits.weaponDownMinY ||
        aimX < kInputLimits.weaponDownMinX)
        return 0;
    mouseRightPressed = 0;
    return 1;
}
