// A standard PC in fast time in the game's 320 x 200 mode, for the light guns: the host's aim
// and trigger are set directly.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "draw/screen.h"
#include "draw/video_mode.h"
#include "machine/pc.h"
#include "machine/standard_pc.h"
#include "tests/support/program_run.h"

// Builds a machine on a temporary directory of the test's own, sets the video mode on it, and lets
// the helpers write straight into its host input state and screen memory.
class GunTest : public ::testing::Test {
protected:
    using Adjust = void (*)(machine::StandardPcConfig&);
    static void AsItIs(machine::StandardPcConfig&) {}

    explicit GunTest(Adjust adjust = AsItIs) : machine_(Build(dir_, adjust)) {
        SetVideoMode(0x13, 0);
    }
    static machine::Machine& Build(const test_support::TempDir& dir, Adjust adjust) {
        machine::StandardPcConfig config;
        config.machine.timeMode = machine::TimeMode::kFast;
        config.machine.gameDir = dir.path().string();
        // Runs after the defaults above, so a derived fixture can replace the time mode or the
        // directory too.
        adjust(config);
        return machine::BuildStandardPc(config);
    }

    void Aim(int x, int y) {
        machine_.input().x = x;
        machine_.input().y = y;
        machine_.input().onScreen = true;
    }
    // The last x and y stay in place; the next Aim sets the flag again.
    void AimOffScreen() { machine_.input().onScreen = false; }
    void Trigger(bool down) { machine_.input().left = down; }
    void FillScreen(uint8_t colour) {
        std::memset(machine::HostPtr(machine::FarPtr{kScreenSegment, 0}), colour, kScreenBytes);
    }
    machine::Nanoseconds Now() const { return machine_.Now(); }

    // Must stay declared before machine_: members are initialised in declaration order, and Build
    // reads this directory's path.
    test_support::TempDir dir_;
    machine::Machine& machine_;
};
