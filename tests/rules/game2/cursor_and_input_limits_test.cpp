// The second game's own regions and limits for the gun cursor and the input devices.
#include <gtest/gtest.h>

#include "draw/gun_cursor.h"
#include "input/input_device.h"
#include "input/keyboard_device.h"
#include "input/mouse_device.h"
#include "machine/bios/keyboard.h"
#include "tests/support/cursor_fixture.h"
#include "tests/support/input_fixture.h"

namespace {

using test_support::CursorFixture;
using test_support::kBackground;
using test_support::kHoleColour;
using test_support::kKnifeColour;

// One aim point with the bottom tick count in force and the picture number the cursor must then
// show.
struct RegionCase {
    int16_t x, y, bottomTicks;
    int picture;
    friend void PrintTo(const RegionCase& c, std::ostream* os) {
        *os << "(" << c.x << ", " << c.y << ") bottomTicks " << c.bottomTicks;
    }
};

class SecondGameRegions : public CursorFixture, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(SecondGameRegions, AimPicksThePictureOfItsRegion) {
    const RegionCase& c = GetParam();
    // The tick count must be in place before the move, since the shown picture is read straight
    // after it with no further update.
    gunCursor.bottomTicks = c.bottomTicks;
    MoveFromMainLoop(c.x, c.y);
    EXPECT_EQ(ShownPicture(), c.picture);
}

// The bottom strip starts at y 170: (275, 170) gives picture 6, while (300, 169) gives 0 even with
// 9 ticks. Inside the strip a running tick count turns 6 into 7, as at (300, 180). The left corner
// has its own picture 10, up to at least x 55.
INSTANTIATE_TEST_SUITE_P(Regions, SecondGameRegions,
                         ::testing::Values(RegionCase{40, 180, 0, 10}, RegionCase{55, 170, 0, 10},
                                           RegionCase{200, 180, 0, 0}, RegionCase{300, 180, 0, 6},
                                           RegionCase{300, 180, 9, 7}, RegionCase{275, 170, 0, 6},
                                           RegionCase{300, 169, 9, 0}, RegionCase{20, 100, 0, 0}));

using SecondGameCursor = CursorFixture;

TEST_F(SecondGameCursor, LeavesHolesOnlyInsideItsFilmArea) {
    struct Shot {
        int16_t x, y;
        bool hole;
    };
    // Pairs of neighbouring pixels pin the edges: x 13 gets no hole and x 14 does, x 306 does and
    // x 307 does not, row 169 does and row 170 does not.
    for (Shot s : {Shot{13, 100, false}, Shot{14, 100, true}, Shot{306, 169, true},
                   Shot{307, 100, false}, Shot{100, 4, false}, Shot{100, 170, false}}) {
        MissMark(s.x, s.y);
        EXPECT_EQ(Pixel(s.x, s.y) == kHoleColour, s.hole) << s.x << "," << s.y;
    }
}

TEST_F(SecondGameCursor, MarkerStandsAtTheRight) {
    ShowLevelMarker(1, 0);
    ShowLevelMarker(3, 1);
    EXPECT_EQ(Pixel(250, 110), kBackground);
    EXPECT_EQ(Pixel(250, 175), kKnifeColour);
}

class SecondGameMouse : public InputTest {
protected:
    SecondGameMouse() { MouseStart(); }
};

// Clicks in the extreme corners come back pulled inwards: (0, 0) is reported as (18, 5) and (319,
// 199) as (300, 171).
TEST_F(SecondGameMouse, ReportedPositionStaysWithinItsLimits) {
    int16_t x, y;
    Click(0, 0);
    // x and y start uninitialised, so the test stops here if no trigger is reported and they may
    // not have been filled.
    ASSERT_EQ(MouseTrigger(&x, &y), 1);
    EXPECT_EQ(x, 18);
    EXPECT_EQ(y, 5);
    Click(319, 199);
    ASSERT_EQ(MouseTrigger(&x, &y), 1);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 171);
}

TEST_F(SecondGameMouse, OnlyTheBottomRightCornerReloads) {
    // Column 274 is one short of the corner, which the last click shows to include (275, 170), so
    // this right button press must not count as a reload.
    PointTo(274, 180);
    Right(true);
    Right(false);
    EXPECT_EQ(MouseWeaponDown(), 0);
    Click(160, 169);
    EXPECT_EQ(MouseWeaponDown(), 0);
    Click(275, 170);
    EXPECT_EQ(MouseWeaponDown(), 1);
}

class SecondGameKeyboard : public InputTest {
protected:
    SecondGameKeyboard() { KeyboardStart(); }
    // Polls the trigger after each key so that every press is handled before the next arrives. The
    // reported x and y are dropped, because the test reads aimX and aimY instead.
    void Repeat(uint8_t scanCode, int times) {
        int16_t x, y;
        for (int i = 0; i < times; ++i) {
            ExtendedKey(scanCode);
            KeyboardTrigger(&x, &y);
        }
    }
};

TEST_F(SecondGameKeyboard, AimKeepsToTheJoysticksLimits) {
    Repeat(machine::scan::kLeft, 3);
    Repeat(machine::scan::kUp, 5);
    EXPECT_EQ(aimX, 11);
    EXPECT_EQ(aimY, 2);
    // Thirty presses each way are there to run the aim against the far limits, where it must stop
    // at 309 and 198.
    Repeat(machine::scan::kCtrlRight, 30);
    Repeat(machine::scan::kCtrlDown, 30);
    EXPECT_EQ(aimX, 309);
    EXPECT_EQ(aimY, 198);
}

}  // namespace
