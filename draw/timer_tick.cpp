#include "draw/timer_tick.h"

#include "machine/pc.h"
#include "rules/gun_cursor.h"

namespace {
constexpr uint8_t kUserTick = 0x1C;
constexpr int16_t kEmptyGunFrame = 9;
constexpr int16_t kLastRecoilFrame = 5;
constexpr int16_t kReloadedFrame = 7;
constexpr int16_t kBottomFrame = 6;

machine::FarPtr savedTickVector;
}  // namespace

void HookTick() {
    savedTickVector = machine::DosGetVector(kUserTick);
    machine::FarPtr handler = machine::HandlerAddress(TickHandler, "TickHandler");
    machine::InterruptsOff off;
    machine::DosSetVector(kUserTick, handler);
}

void UnhookTick() {
    machine::InterruptsOff off;
    machine::DosSetVector(kUserTick, savedTickVector);
}

void TickHandler() {
    machine::Cli();
    if (cursorFrame == kEmptyGunFrame) {
        // The empty gun outlasts everything else, a pending recoil included.
        if (emptyTicks != 0) {
            --emptyTicks;
        } else {
            cursorFrame = 0;
            RedrawGunCursor();
        }
    } else if (recoilRunning) {
        if (++cursorFrame > kLastRecoilFrame) {
            cursorFrame = 0;
            recoilRunning = 0;
        }
        RedrawGunCursor();
    } else if (bottomTicks != 0) {
        if (--bottomTicks == 0 && cursorFrame == kReloadedFrame) {
            cursorFrame = kBottomFrame;
            RedrawGunCursor();
        }
    }
    machine::Sti();
}
