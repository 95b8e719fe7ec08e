/*
 * Steps the gun cursor's timed pictures at interrupt time; a tick serves only the first active one
 * of empty gun, recoil and reload, while the others wait with their counts unchanged.
 */
#include "draw/timer_tick.h"

#include "base/run_flags.h"
#include "base/shutdown.h"
#include "draw/gun_cursor.h"
#include "machine/pc.h"

namespace {
constexpr uint8_t kUserTick = 0x1C;

machine::FarPtr savedTickVector;
}  // namespace

void HookTick() {
    savedTickVector = machine::DosGetVector(kUserTick);
    machine::FarPtr handler = machine::HandlerAddress(TickHandler, "TickHandler");
    {
        machine::InterruptsOff off;
        machine::DosSetVector(kUserTick, handler);
    }
    RegisterUndo(kUndoTimer, UnhookTick, &timerHooked);
}

void UnhookTick() {
    machine::InterruptsOff off;
    machine::DosSetVector(kUserTick, savedTickVector);
}

void TickHandler() {
    machine::Cli();
    if (gunCursor.cursorFrame == kCursorEmpty) {
        // The empty gun outlasts everything else, a pending recoil included.
        if (gunCursor.emptyTicks != 0) {
            // With emptyTicks at 2, two ticks count down and the third changes the picture.
            --gunCursor.emptyTicks;
        } else {
            gunCursor.cursorFrame = kCursorPlain;
            RedrawGunCursor();
        }
    } else if (gunCursor.recoilRunning) {
        // From picture 0, five ticks show 1 to 5 and the sixth returns to 0; from 8, the first
        // tick ends the recoil.
        if (++gunCursor.cursorFrame > kCursorLastRecoil) {
            gunCursor.cursorFrame = kCursorPlain;
            gunCursor.recoilRunning = 0;
        }
        RedrawGunCursor();
    } else if (gunCursor.bottomTicks != 0) {
        // The count runs out even if an aim move has since chosen another picture, which then
        // stays.
        if (--gunCursor.bottomTicks == 0 && gunCursor.cursorFrame == kCursorReloaded) {
            gunCursor.cursorFrame = kCursorBottom;
            RedrawGunCursor();
        }
    }
    machine::Sti();
}
