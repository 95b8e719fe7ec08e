// Every way out undoes what the layers registered in one order: timer, device, library,
// screen; the fatal ones only what the run flags show taken, the exit handler with the fade.
#include <gtest/gtest.h>

#include <string>

#include "base/run_flags.h"
#include "base/shutdown.h"
#include "machine/bios/keyboard.h"
#include "machine/pc.h"
#include "tests/support/engine_machine.h"

namespace {
// Each step appends its name, so one string comparison checks which steps ran, how often and in
// what order.
std::string undone;
// The steps are registered with pointers into this array, so a test can change a flag after
// registering and the next undo sees it.
uint8_t taken[kUndoSteps];

// Registers the steps in the reverse of the order in which they are expected to run.
void RegisterRecordingSteps() {
    RegisterUndo(kUndoVideoMode, [] { undone += "screen "; }, &taken[kUndoVideoMode]);
    RegisterUndo(kUndoLibrary, [] { undone += "library "; }, &taken[kUndoLibrary],
                 [] { undone += "fade "; });
    RegisterUndo(kUndoDevice, [] { undone += "device "; }, &taken[kUndoDevice]);
    RegisterUndo(kUndoTimer, [] { undone += "timer "; }, &taken[kUndoTimer]);
}

struct UndoCase {
    WayOut way;
    uint8_t timer, device, library, screen;
    const char* expected;
};

// The last row has the library not taken, so the exit handler must leave out its fade as well.
const UndoCase kUndoCases[] = {
    // The normal end runs after every step, the device's even when it did not get ready.
    {WayOut::kNormalEnd, 1, 0, 1, 1, "timer device library screen "},
    {WayOut::kFatal, 1, 0, 1, 1, "timer library screen "},
    {WayOut::kFatal, 1, 1, 0, 0, "timer device "},
    {WayOut::kExitHandler, 1, 1, 1, 1, "timer device fade library screen "},
    {WayOut::kExitHandler, 1, 0, 0, 1, "timer screen "},
};

TEST(UndoOrder, EachWayOutUndoesTheRegisteredStepsInOneOrder) {
    RegisterRecordingSteps();
    // With kRunning the exit handler would report an unannounced exit and ask for a key, as the
    // last test shows; this state keeps the table's runs free of that.
    exitState = kLeftByMenu;
    for (const UndoCase& c : kUndoCases) {
        undone.clear();
        taken[kUndoTimer] = c.timer;
        taken[kUndoDevice] = c.device;
        taken[kUndoLibrary] = c.library;
        taken[kUndoVideoMode] = c.screen;
        UndoStartup(c.way);
        EXPECT_EQ(undone, c.expected) << "way " << int(c.way);
    }
}

// The flag is set once, yet the timer runs on both calls, so the normal end must leave it set for
// the fatal way out. The normal end ignores flags, so the expected text also needs the other steps
// to be unregistered.
TEST(UndoOrder, AStepNobodyRegisteredIsSkippedOnEveryWayOut) {
    undone.clear();
    RegisterUndo(kUndoTimer, [] { undone += "timer "; }, &taken[kUndoTimer]);
    taken[kUndoTimer] = 1;
    UndoStartup(WayOut::kNormalEnd);
    UndoStartup(WayOut::kFatal);
    EXPECT_EQ(undone, "timer timer ");
}

TEST(UndoOrder, AnUnannouncedExitIsReportedBeforeTheScreenGoesBackToText) {
    test_support::TempDir dir;
    // The key is queued beforehand so that the prompt for a key finds one and the test does not
    // wait.
    test_support::MachineOn(dir).keyboard().Push(' ', 0x39);
    RegisterRecordingSteps();
    // Replaces the screen step registered just before. If the key were still waiting when the
    // screen is undone, the trace would say so; a plain "screen " shows the prompt had already
    // taken it.
    RegisterUndo(kUndoVideoMode,
                 [] { undone += machine::KbHit() ? "screen(key waiting) " : "screen "; },
                 &taken[kUndoVideoMode]);
    for (uint8_t& flag : taken) flag = 1;
    exitState = kRunning;
    testing::internal::CaptureStderr();
    UndoStartup(WayOut::kExitHandler);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Untrapped ERROR, report to Corvanta\nhit any key to exit:");
    EXPECT_EQ(undone, "timer device fade library screen ");
}

}  // namespace
