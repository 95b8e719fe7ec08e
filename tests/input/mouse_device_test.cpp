/*
 * Checks how mouse events become shots, weapon-downs and a cursor position. The fixture moves the
 * emulated mouse, the installed handler records presses and the aim in globals, and MouseTrigger
 * and MouseWeaponDown hand each press out once. The aim changes only with a button event, while
 * the cursor follows every move. MouseStart must have run first, which the fixture's constructor
 * sees to.
 */
#include "input/mouse_device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/run_flags.h"
#include "draw/gun_cursor.h"
#include "input/input_device.h"
#include "machine/pc.h"
#include "tests/support/input_fixture.h"

namespace {

class MouseDeviceTest : public InputTest {
protected:
    MouseDeviceTest() { MouseStart(); }
};

TEST_F(MouseDeviceTest, StartMarksTheDeviceReady) { EXPECT_EQ(deviceReady, 1); }

TEST_F(MouseDeviceTest, ClickIsReportedOnceAtWhereTheButtonWentDown) {
    PointTo(100, 50);
    Left(true);
    // The move after the press must not shift the shot, which stays at (100, 50).
    PointTo(200, 80);
    int16_t x = -1, y = -1;
    ASSERT_EQ(MouseTrigger(&x, &y), 1);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    // A second poll in the same frame, for the second player, sees nothing.
    x = y = -1;
    EXPECT_EQ(MouseTrigger(&x, &y), 0);
    EXPECT_EQ(x, -1);
    // The cursor followed the moves.
    EXPECT_EQ(gunCursor.cursorX, 200);
    EXPECT_EQ(gunCursor.cursorY, 80);
}

struct RangeCase {
    int hostX, hostY;
    int16_t x, y;
    friend void PrintTo(const RangeCase& c, std::ostream* os) {
        *os << "(" << c.hostX << ", " << c.hostY << ")";
    }
};

class MouseRanges : public MouseDeviceTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(MouseRanges, ReportedPositionStaysWithinTheGamesLimits) {
    const RangeCase& c = GetParam();
    Click(c.hostX, c.hostY);
    int16_t x, y;
    ASSERT_EQ(MouseTrigger(&x, &y), 1);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
}

// Columns are held to 8..310 and rows to 11..182. The host point (-50, 500) therefore gives (8,
// 182), and (160, 100) passes unchanged.
INSTANTIATE_TEST_SUITE_P(FirstGame, MouseRanges,
                         ::testing::Values(RangeCase{0, 0, 8, 11}, RangeCase{319, 199, 310, 182},
                                           RangeCase{-50, 500, 8, 182}, RangeCase{160, 100, 160, 100}));

TEST_F(MouseDeviceTest, RightPressOutsideThePanelCountsOnceAButtonEventIsInside) {
    PointTo(160, 120);
    Right(true);
    Right(false);
    EXPECT_EQ(MouseWeaponDown(), 0);
    EXPECT_EQ(MouseWeaponDown(), 0);
    // The right press made at row 120 is still pending. This left click brings the aim to row 175,
    // inside the panel, and only then is the press counted; the click itself remains a shot as
    // well.
    Click(160, 175);
    EXPECT_EQ(MouseWeaponDown(), 1);
    EXPECT_EQ(MouseWeaponDown(), 0);
    int16_t x, y;
    ASSERT_EQ(MouseTrigger(&x, &y), 1);
    EXPECT_EQ(y, 175);
}

TEST_F(MouseDeviceTest, MovementAloneDoesNotMoveTheAim) {
    Click(100, 100);
    PointTo(150, 175);
    Right(true);
    EXPECT_EQ(MouseWeaponDown(), 1);  // the press itself is a button event at the new place
    PointTo(30, 30);
    EXPECT_EQ(aimX, 150);
    EXPECT_EQ(aimY, 175);
}

TEST_F(MouseDeviceTest, HandlerRunsOnlyWhenInterruptsAreLetIn) {
    {
        machine::InterruptsOff off;
        machine_.input().left = true;
        LetMouseReport();
        EXPECT_EQ(mouseLeftPressed, 0);
    }
    // The report held back inside the block is delivered when interrupts come on again at its end.
    EXPECT_EQ(mouseLeftPressed, 1);
}

TEST_F(MouseDeviceTest, StopGivesTheDriverItsPreviousHandlerBack) {
    MouseStop();
    Click(100, 100);
    EXPECT_EQ(mouseLeftPressed, 0);
    EXPECT_EQ(mouseLeftReleased, 0);
}

class NoMouse : public InputTest {
protected:
    NoMouse() : InputTest(Config()) {}
    // Static, because it is called to build the base class argument, before the object exists.
    static machine::StandardPcConfig Config() {
        machine::StandardPcConfig config = ManualPc();
        config.mouse.present = false;
        return config;
    }
};

TEST_F(NoMouse, StartEndsTheProgramWithItsMessage) {
    // The exit happens in a child process, so the test program itself goes on.
    EXPECT_EXIT(
        {
            dup2(2, 1);  // the message goes to standard output; let the test see it
            MouseStart();
        },
        ::testing::ExitedWithCode(1), "^No mouse installed\n$");
}

}  // namespace
