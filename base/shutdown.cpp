#include "base/shutdown.h"

#include <cstdio>
#include <cstdlib>

#include "base/game_texts.h"
#include "base/run_flags.h"
#include "machine/pc.h"
#include "machine/trace.h"

namespace {
struct Undo {
    void (*undo)();
    const uint8_t* taken;
    void (*fadeFirst)();
};

Undo undoSteps[kUndoSteps];

void RunUndo(UndoStep step, WayOut way) {
    const Undo& entry = undoSteps[step];
    if (!entry.undo) return;
    if (way != WayOut::kNormalEnd && !*entry.taken) return;
    if (way == WayOut::kExitHandler && entry.fadeFirst) entry.fadeFirst();
    entry.undo();
}

// Tells the player that the program ended where nobody said it would, and waits for a key
// so that the message can be read before the screen goes back to text mode. Closing the
// window or Ctrl+C counts as the key.
void ReportUntrappedExit() {
    std::fprintf(stderr, "Untrapped ERROR, report to %s\nhit any key to exit:",
                 kGameTexts.makerName);
    std::fflush(stderr);
    while (!machine::KbHit()) {
        if (machine::HostQuitRequested()) return;
        machine::Idle();
    }
    machine::GetCh();
}
}  // namespace

void RegisterUndo(UndoStep step, void (*undo)(), const uint8_t* taken, void (*fadeFirst)()) {
    undoSteps[step] = {undo, taken, fadeFirst};
}

void UndoStartup(WayOut way) {
    RunUndo(kUndoTimer, way);
    RunUndo(kUndoDevice, way);
    RunUndo(kUndoLibrary, way);
    if (way == WayOut::kExitHandler && exitState == kRunning) ReportUntrappedExit();
    RunUndo(kUndoVideoMode, way);
}

void ExitProgram(int status) {
    std::fflush(stdout);
    machine::Trace("exit %d", status);
    std::exit(status);
}

void LeaveByMenu() {
    exitState = kLeftByMenu;
    ExitProgram(0);
}
