// A standard PC in manual time for the input devices, with helpers that play the host's part.
#pragma once
#include <gtest/gtest.h>

#include "machine/bios/keyboard.h"
#include "machine/bios/mouse_driver.h"
#include "machine/standard_pc.h"

class InputTest : public ::testing::Test {
protected:
    explicit InputTest(machine::StandardPcConfig config = ManualPc())
        : machine_(machine::BuildStandardPc(config)) {}

    static machine::StandardPcConfig ManualPc() {
        machine::StandardPcConfig config;
        config.machine.timeMode = machine::TimeMode::kManual;
        return config;
    }

    // Time enough for the mouse to report what the host senses now.
    void LetMouseReport() {
        machine_.AdvanceTo(machine_.Now() + 2 * machine::MouseDriver::kSamplePeriod);
    }
    void PointTo(int x, int y) {
        machine_.input().x = x;
        machine_.input().y = y;
        LetMouseReport();
    }
    void Left(bool down) {
        machine_.input().left = down;
        LetMouseReport();
    }
    void Right(bool down) {
        machine_.input().right = down;
        LetMouseReport();
    }
    void Click(int x, int y) {
        PointTo(x, y);
        Left(true);
        Left(false);
    }
    void ExtendedKey(uint8_t scanCode) { machine_.keyboard().Push(0, scanCode); }
    void Key(char ascii) { machine_.keyboard().Push(uint8_t(ascii), 0); }

    machine::Machine& machine_;
};
