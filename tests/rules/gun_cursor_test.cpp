/*
 * Drives the gun cursor through moves, movie frames, misses and the level marker, and judges the
 * result mostly by the pixels left on the screen. The cursor, the bullet holes and the marker
 * share one screen, so whatever is drawn on top must give back what lay beneath it when it moves
 * or is hidden. The shared gunCursor state selects the picture and records the recoil, and tests
 * set it directly before calling the drawing functions. A counter hooked into BlowCue tells how
 * often the hole sound was asked for.
 */
#include "draw/gun_cursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "input/input_device.h"
#include "movie/movie_player.h"
#include "tests/support/cursor_fixture.h"

namespace {

using test_support::CursorFixture;
using test_support::kBackground;
using test_support::kHoleColour;
using test_support::kKnifeColour;

// CountBlow takes no arguments, so its count lives outside the fixture and outlasts each test. The
// fixture's constructor must therefore clear it.
int blowsPlayed = 0;
void CountBlow() { ++blowsPlayed; }

class GunCursorTest : public CursorFixture {
protected:
    GunCursorTest() {
        blowsPlayed = 0;
        BlowCue = CountBlow;
    }
};

// An aim point with the two state values that can override its region: a running bottom tick count
// and a forced side picture.
struct RegionCase {
    int16_t x, y;
    int16_t bottomTicks, forceSide;
    int picture;
    friend void PrintTo(const RegionCase& c, std::ostream* os) {
        *os << "(" << c.x << ", " << c.y << ") bottomTicks " << c.bottomTicks << " side "
            << c.forceSide;
    }
};

class CursorRegions : public GunCursorTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(CursorRegions, AimPicksThePictureOfItsRegion) {
    const RegionCase& c = GetParam();
    gunCursor.bottomTicks = c.bottomTicks;
    gunCursor.cursorForceSide = c.forceSide;
    MoveFromMainLoop(c.x, c.y);
    // Checks both the recorded frame and the pixels, since one could change without the other.
    EXPECT_EQ(gunCursor.cursorFrame, c.picture);
    EXPECT_EQ(ShownPicture(), c.picture);
}

// The side region reaches x 58 and ends before 59, and the bottom one starts at y 167. Picture 8
// wins over the bottom pictures, as (30, 180) with 9 ticks shows, and cursorForceSide brings it up
// even in mid-screen.
INSTANTIATE_TEST_SUITE_P(FirstGame, CursorRegions,
                         ::testing::Values(RegionCase{58, 100, 0, 0, 8}, RegionCase{59, 100, 0, 0, 0},
                                           RegionCase{160, 167, 0, 0, 6}, RegionCase{160, 167, 9, 0, 7},
                                           RegionCase{160, 166, 9, 0, 0}, RegionCase{160, 100, 0, 1, 8},
                                           RegionCase{30, 180, 9, 0, 8}));

TEST_F(GunCursorTest, MovingPutsTheBackgroundBackWhereTheCursorWas) {
    MoveFromMainLoop(100, 100);
    MoveFromMainLoop(120, 50);
    EXPECT_EQ(Pixel(100, 100), kBackground);
    EXPECT_EQ(ShownPicture(), 0);
    EXPECT_EQ(gunCursor.cursorX, 120);
    EXPECT_EQ(gunCursor.cursorY, 50);
}

TEST_F(GunCursorTest, RunningRecoilGoesOnWhileTheAimMoves) {
    MoveFromMainLoop(100, 100);
    // Frame and flag are set by hand to stand for a recoil in progress, and the move must carry
    // frame 3 to the new place instead of choosing a picture by region.
    gunCursor.cursorFrame = 3;
    gunCursor.recoilRunning = 1;
    MoveFromMainLoop(110, 100);
    EXPECT_EQ(ShownPicture(), 3);
    gunCursor.cursorFrame = 9;  // the empty gun is no recoil: a move shows the plain cursor
    MoveFromMainLoop(120, 100);
    EXPECT_EQ(ShownPicture(), 0);
}

TEST_F(GunCursorTest, HideBeforeAnyShowPutsNothingBack) {
    HideGunCursor();
    // No background has been saved yet, so a restore here would write meaningless bytes. Every
    // screen byte is checked because they could land anywhere.
    for (int i = 0; i < kScreenBytes; ++i) ASSERT_EQ(screen_[i], kBackground);
}

TEST_F(GunCursorTest, FrameHooksTakeTheCursorOffAroundAFirstFrameAndRefreshItDuringPlay) {
    MoveFromMainLoop(100, 100);
    CursorBeforeFrame(1);
    EXPECT_EQ(Pixel(100, 100), kBackground);
    // The movie's first frame paints the screen; the cursor comes back on top of it.
    std::memset(screen_, 33, kScreenBytes);
    CursorAfterFrame(1);
    EXPECT_EQ(ShownPicture(), 0);
    // During play only the frame changes under the cursor.
    std::memset(screen_, 44, kScreenBytes);
    CursorBeforeFrame(0);
    CursorAfterFrame(0);
    EXPECT_EQ(ShownPicture(), 0);
    HideGunCursor();
    // The value 44 shows that the background under the cursor was saved again from the latest
    // frame. A stale copy would put back 33 from the first one.
    EXPECT_EQ(Pixel(100, 100), 44);
    EXPECT_EQ(Pixel(103, 103), 44);
}

TEST_F(GunCursorTest, RedrawAfterAPictureChangeDrawsTheNewPicture) {
    MoveFromMainLoop(100, 100);
    gunCursor.cursorFrame = 9;
    RedrawGunCursor();
    EXPECT_EQ(ShownPicture(), 9);
    // cursorDrawnFrame follows the picture actually on the screen, and changing cursorFrame alone
    // draws nothing until the redraw.
    EXPECT_EQ(gunCursor.cursorDrawnFrame, 9);
    HideGunCursor();
    EXPECT_EQ(Pixel(100, 100), kBackground);
}

struct MarkSequence {
    std::vector<std::pair<int16_t, int16_t>> marks;
    int blows;
    friend void PrintTo(const MarkSequence& m, std::ostream* os) { *os << m.marks.size() << " marks"; }
};

class RepeatedMarks : public GunCursorTest, public ::testing::WithParamInterface<MarkSequence> {};

// A mark is compared only with the one just before it: the same point twice gives one sound, but
// coming back to (100, 100) after (150, 80) sounds again, making three.
TEST_P(RepeatedMarks, OnlyANewPositionPlaysTheHoleSound) {
    for (auto [x, y] : GetParam().marks) MissMark(x, y);
    EXPECT_EQ(blowsPlayed, GetParam().blows);
}

INSTANTIATE_TEST_SUITE_P(Marks, RepeatedMarks,
                         ::testing::Values(MarkSequence{{{100, 100}, {100, 100}}, 1},
                                           MarkSequence{{{100, 100}, {150, 80}, {100, 100}}, 3}));

TEST_F(GunCursorTest, MissLeavesAHoleUnderTheCursorAndStartsTheRecoil) {
    MoveFromMainLoop(100, 100);
    // The hole falls under the cursor picture, so it must become part of the saved background.
    // Otherwise hiding the cursor would wipe it out, and the check at (101, 101) would fail.
    MissMark(101, 101);
    EXPECT_EQ(gunCursor.recoilRunning, 1);
    EXPECT_EQ(ShownPicture(), 0);  // the cursor stays on top
    HideGunCursor();
    EXPECT_EQ(Pixel(101, 101), kHoleColour);
    EXPECT_EQ(Pixel(100, 100), kBackground);
}

TEST_F(GunCursorTest, ShotOffTheFilmLeavesNoHole) {
    // Both points are the pixels nearest the film in the bottom and side regions. A shot there has
    // no effect at all: no hole, no sound and no recoil.
    for (auto [x, y] : {std::pair<int16_t, int16_t>{160, 167}, {58, 100}}) {
        MissMark(x, y);
        EXPECT_EQ(Pixel(x, y), kBackground);
    }
    EXPECT_EQ(blowsPlayed, 0);
    EXPECT_EQ(gunCursor.recoilRunning, 0);
}

TEST_F(GunCursorTest, WithThePrinterGunNoCursorIsDrawnButHolesAndTheMarkerAre) {
    gunCursor.gunInUse = 1;
    ShowGunCursor();
    RedrawGunCursor();
    CursorAfterFrame(1);
    MissMark(100, 100);
    ShowLevelMarker(2, 0);
    // The whole screen is searched, so a cursor drawn at any position would be found, not just one
    // at the last aim.
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(PictureAt(x, y), -1);
    EXPECT_EQ(Pixel(100, 100), kHoleColour);
    EXPECT_EQ(Pixel(78, 102), kKnifeColour);
    gunCursor.gunInUse = 0;
}

TEST_F(GunCursorTest, LevelMarkerMovesAndGivesTheOldPlaceItsBackgroundBack) {
    ShowLevelMarker(1, 0);
    EXPECT_EQ(Pixel(77, 67), kKnifeColour);
    EXPECT_EQ(gunCursor.markerIndex, 1);
    ShowLevelMarker(3, 1);
    EXPECT_EQ(Pixel(77, 67), kBackground);
    EXPECT_EQ(Pixel(79, 128), kKnifeColour);
    // Asking for the level it stands at changes nothing, even over a changed picture.
    screen_[128 * 320 + 79] = 1;
    ShowLevelMarker(3, 1);
    EXPECT_EQ(Pixel(79, 128), 1);
}

TEST_F(GunCursorTest, LevelWithoutAPositionDrawsNoMarker) {
    // Level 7 is recorded although nothing is drawn for it. The next call must then cope with an
    // old marker that has no background to put back.
    ShowLevelMarker(7, 1);
    EXPECT_EQ(gunCursor.markerIndex, 7);
    ShowLevelMarker(2, 1);
    EXPECT_EQ(Pixel(78, 102), kKnifeColour);
    int knifePixels = 0;
    for (int i = 0; i < kScreenBytes; ++i) knifePixels += screen_[i] == kKnifeColour;
    // Nine pixels make up a single marker, so more would mean that level 7 had left something on
    // the screen.
    EXPECT_EQ(knifePixels, 9);
}

}  // namespace
