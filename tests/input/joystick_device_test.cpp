/*
 * Drives the joystick routines through the simulated machine: tests set stick positions and
 * buttons in machine_.input(), poll JoystickTrigger, and read back the position, the trigger
 * result and the cursor. JoystickWeaponDown is polled separately for the reload button. A second
 * fixture uses the StandardPcConfig machine to time a reading.
 */
#include "input/joystick_device.h"

#include <gtest/gtest.h>

#include "base/run_flags.h"
#include "draw/gun_cursor.h"
#include "machine/bios/joystick.h"
#include "tests/support/input_fixture.h"

namespace {

// A host axis value that reads `readings` off the stick's centre.
int16_t Deflection(int readings) { return int16_t(readings * 32768 / machine::Joystick::kCentre); }

class JoystickDeviceTest : public InputTest {
protected:
    JoystickDeviceTest() { JoystickStart(); }
    void Stick(int readingsX, int readingsY) {
        machine_.input().stickX = Deflection(readingsX);
        machine_.input().stickY = Deflection(readingsY);
    }
    // Polls as the scene loop does; returns the last trigger result.
    int16_t Poll(int times = 1) {
        int16_t fired = 0;
        for (int i = 0; i < times; ++i) fired = JoystickTrigger(&x_, &y_);
        return fired;
    }
    // Start at -1, a position the device does not give, so a poll that writes nothing shows up.
    int16_t x_ = -1, y_ = -1;
};

TEST_F(JoystickDeviceTest, StartsAtTenTenAndReady) {
    EXPECT_EQ(deviceReady, 1);
    Poll();
    EXPECT_EQ(x_, 10);
    EXPECT_EQ(y_, 10);
}

TEST_F(JoystickDeviceTest, SmallDeflectionsAreTheDeadBand) {
    // Up to 3 readings across and 7 down are ignored in either direction; five polls would reveal
    // a slow creep.
    for (auto [dx, dy] : {std::pair{3, 7}, {-3, -7}, {3, -7}, {-3, 7}}) {
        Stick(dx, dy);
        Poll(5);
        EXPECT_EQ(x_, 10);
        EXPECT_EQ(y_, 10);
    }
    Stick(4, 8);
    Poll();
    EXPECT_EQ(x_, 11);
    EXPECT_EQ(y_, 11);
    EXPECT_EQ(gunCursor.cursorX, 11);  // the cursor follows
}

// A hundred polls are enough to reach the limits, 11..309 by 2..198. The start at x 10 is left of
// the limit, so even a push to the left brings it to 11.
TEST_F(JoystickDeviceTest, CursorStaysWithinItsLimits) {
    Stick(-127, -127);
    Poll(100);
    EXPECT_EQ(x_, 11);
    EXPECT_EQ(y_, 2);
    Stick(127, 127);
    Poll(100);
    EXPECT_EQ(x_, 309);
    EXPECT_EQ(y_, 198);
}

TEST_F(JoystickDeviceTest, TriggerReportsOnEveryPollWhileTheButtonIsHeld) {
    EXPECT_EQ(Poll(), 0);
    machine_.input().stickButtons[0] = true;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Poll(), 1);
    machine_.input().stickButtons[0] = false;
    EXPECT_EQ(Poll(), 0);
}

TEST_F(JoystickDeviceTest, SecondButtonReloadsOncePerPress) {
    EXPECT_EQ(JoystickWeaponDown(), 0);
    machine_.input().stickButtons[1] = true;
    EXPECT_EQ(JoystickWeaponDown(), 1);
    EXPECT_EQ(JoystickWeaponDown(), 0);
    machine_.input().stickButtons[1] = false;
    // This poll sees the button up, which lets the next press count as a new one.
    EXPECT_EQ(JoystickWeaponDown(), 0);
    machine_.input().stickButtons[1] = true;
    EXPECT_EQ(JoystickWeaponDown(), 1);
}

class JoystickTiming : public InputTest {
protected:
    JoystickTiming() : InputTest(machine::StandardPcConfig{}) {}
};

TEST_F(JoystickTiming, ReadingTheSticksTakesAboutAMillisecond) {
    JoystickStart();
    machine::Nanoseconds before = machine_.Now();
    int16_t x, y;
    JoystickTrigger(&x, &y);
    machine::Nanoseconds took = machine_.Now() - before;
    // Measured on the machine's own clock: from 1000 up to, but not including, 1100 microseconds.
    EXPECT_GE(took, machine::kMillisecond);
    EXPECT_LT(took, machine::kMillisecond + 100 * machine::kMicrosecond);
}

}  // namespace
