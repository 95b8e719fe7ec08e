// Every way out after start-up undoes the timer hook exactly once and says only what it
// should, on the stream it should.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "base/fatal.h"
#include "base/run_flags.h"
#include "base/shutdown.h"
#include "draw/timer_tick.h"
#include "machine/bios/keyboard.h"
#include "machine/pc.h"
#include "shell/main_sequence.h"
#include "tests/support/engine_machine.h"

namespace {
using test_support::TempDir;

machine::FarPtr biosTickVector;

// Registered before the exit handler, so it runs after it: tells whether 1Ch is back.
void ReportTickVector() {
    machine::FarPtr now = machine::DosGetVector(0x1C);
    bool restored = now.seg == biosTickVector.seg && now.off == biosTickVector.off;
    std::fputs(restored ? "[1Ch restored]" : "[1Ch still hooked]", stderr);
}

// Start-up as far as the exit handler's registration.
void StartUpToExitHandler(const TempDir& dir) {
    test_support::MachineOn(dir);
    biosTickVector = machine::DosGetVector(0x1C);
    HookTick();
    timerHooked = 1;
    std::atexit(ReportTickVector);
    std::atexit(ExitHandler);
}

TEST(ExitPaths, UnannouncedExitReportsOnStandardErrorWaitsForAKeyAndKeepsItsStatus) {
    TempDir dir;
    EXPECT_EXIT(
        {
            StartUpToExitHandler(dir);
            machine::Machine::Current().keyboard().Push(' ', 0x39);
            std::exit(3);
        },
        ::testing::ExitedWithCode(3),
        "^Untrapped ERROR, report to Corvanta\nhit any key to exit:\\[1Ch restored\\]$");
}

TEST(ExitPaths, HostsQuitDuringAnUnannouncedExitEndsTheWaitAndKeepsItsStatus) {
    TempDir dir;
    EXPECT_EXIT(
        {
            StartUpToExitHandler(dir);
            machine::Machine& pc = machine::Machine::Current();
            pc.SetQuitHandler(ExitFromHost);
            pc.RequestQuit();  // the window closes while the message waits for its key
            std::exit(3);
        },
        ::testing::ExitedWithCode(3),
        "^Untrapped ERROR, report to Corvanta\nhit any key to exit:\\[1Ch restored\\]$");
}

TEST(ExitPaths, LeavingByTheMenuUndoesSilentlyWithStatus0) {
    TempDir dir;
    EXPECT_EXIT(
        {
            StartUpToExitHandler(dir);
            LeaveByMenu();
        },
        ::testing::ExitedWithCode(0), "^\\[1Ch restored\\]$");
}

TEST(ExitPaths, HostsWayOutEndsTheGameAsTheMenuDoes) {
    TempDir dir;
    EXPECT_EXIT(
        {
            StartUpToExitHandler(dir);
            ExitFromHost();
        },
        ::testing::ExitedWithCode(0), "^\\[1Ch restored\\]$");
}

TEST(ExitPaths, HostsWayOutDuringTheExitPathChangesNothing) {
    TempDir dir;
    EXPECT_EXIT(
        {
            StartUpToExitHandler(dir);
            exitState = kLeftByMenu;  // an exit handler is running
            ExitFromHost();
            std::fputs("[went on]", stderr);
            std::exit(4);
        },
        ::testing::ExitedWithCode(4), "^\\[went on\\]");
}

TEST(ExitPaths, FatalErrorUndoesAloneAndWritesItsMessageToStandardOutput) {
    TempDir dir;
    EXPECT_EXIT(
        {
            dup2(2, 1);  // the death test sees standard error only
            StartUpToExitHandler(dir);
            FatalError("Library file corrupted\n");
        },
        ::testing::ExitedWithCode(1), "^Library file corrupted\n\\[1Ch restored\\]$");
}

TEST(ExitPaths, FatalErrorBeforeTheTimerIsTakenLeavesTheVectorAlone) {
    TempDir dir;
    EXPECT_EXIT(
        {
            dup2(2, 1);
            test_support::MachineOn(dir);
            biosTickVector = machine::DosGetVector(0x1C);
            std::atexit(ReportTickVector);
            FatalError("Scene Data Corrupt, please contact Corvanta\n");
        },
        ::testing::ExitedWithCode(1),
        "^Scene Data Corrupt, please contact Corvanta\n\\[1Ch restored\\]$");
}

}  // namespace
