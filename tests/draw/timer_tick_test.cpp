/*
 * Checks the cursor animations that the hooked timer tick drives, by running the machine tick by
 * tick and noting which picture is on screen after each. The tests put an animation's start values
 * into the shared gunCursor, let ticks pass, then compare the pictures or the counters left
 * behind.
 */
#include "draw/timer_tick.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "machine/bios/bios.h"
#include "tests/support/cursor_fixture.h"

namespace {

using test_support::CursorFixture;

class TimerTickTest : public CursorFixture {
protected:
    TimerTickTest() {
        HookTick();
        RunToTick(1);
    }
    // The picture on screen after each of the next n ticks.
    std::vector<int> PicturesOverTicks(int n) {
        std::vector<int> shown;
        for (int i = 0; i < n; ++i) {
            // Ticks are counted from the machine's start, not from this call, so successive calls
            // carry on where the last one stopped.
            RunToTick(++tick_);
            shown.push_back(ShownPicture());
        }
        return shown;
    }
    // Matches the RunToTick(1) in the constructor; the first picture a test collects is therefore
    // the one after tick 2.
    int tick_ = 1;
};

TEST_F(TimerTickTest, UnhookGivesTheBiosVectorBackAndTheCursorStopsAnimating) {
    machine::FarPtr hooked = machine_.mem().Vector(0x1C);
    UnhookTick();
    machine::FarPtr bios = machine_.mem().Vector(0x1C);
    EXPECT_NE(hooked, bios);
    MoveFromMainLoop(160, 100);
    gunCursor.recoilRunning = 1;
    // With the handler still hooked, the recoil would show picture 1 after the first of these
    // ticks.
    PicturesOverTicks(2);
    EXPECT_EQ(gunCursor.cursorFrame, 0);
    HookTick();
    EXPECT_NE(machine_.mem().Vector(0x1C), bios);
    UnhookTick();
    EXPECT_EQ(machine_.mem().Vector(0x1C), bios);
}

struct Animation {
    const char* name;
    std::function<void()> start;  // runs with interrupts disabled, the cursor at (160, y)
    int16_t y;
    std::vector<int> pictures;  // on screen after each tick
    friend void PrintTo(const Animation& a, std::ostream* os) { *os << a.name; }
};

class CursorAnimations : public TimerTickTest, public ::testing::WithParamInterface<Animation> {};

TEST_P(CursorAnimations, StepWithTheTimerTick) {
    const Animation& a = GetParam();
    {
        // Keeps a tick from landing between the start values and the redraw. The scope has to
        // close before the ticks are run.
        machine::InterruptsOff off;
        MoveGunCursor(160, a.y);
        a.start();
        RedrawGunCursor();
    }
    EXPECT_EQ(PicturesOverTicks(int(a.pictures.size())), a.pictures);
}

// The two countdowns end differently: emptyTicks 3 still shows picture 9 after the third tick and
// clears it on the fourth, while bottomTicks 9 turns 7 into 6 on the ninth itself.
INSTANTIATE_TEST_SUITE_P(
    Ticks, CursorAnimations,
    ::testing::Values(
        Animation{"EmptyGunShowsForFourTicks",
                  [] { gunCursor.cursorFrame = 9, gunCursor.emptyTicks = 3; }, 100,
                  {9, 9, 9, 0, 0}},
        Animation{"RecoilStepsOnePictureATick",
                  [] { gunCursor.recoilRunning = 1; }, 100, {1, 2, 3, 4, 5, 0, 0}},
        Animation{"RecoilWaitsForTheEmptyGun",
                  [] {
                      gunCursor.cursorFrame = 9, gunCursor.emptyTicks = 1;
                      gunCursor.recoilRunning = 1;
                  },
                  100,
                  {9, 0, 1, 2, 3, 4, 5, 0}},
        Animation{"ReloadedPictureTurnsPlainOnTheNinthTick",
                  [] { gunCursor.cursorFrame = 7, gunCursor.bottomTicks = 9; }, 180,
                  {7, 7, 7, 7, 7, 7, 7, 7, 6, 6}}),
    [](const ::testing::TestParamInfo<Animation>& param) { return param.param.name; });

TEST_F(TimerTickTest, ReloadLeftBeforeItsEndStaysPlain) {
    {
        machine::InterruptsOff off;
        MoveGunCursor(160, 180);
        gunCursor.cursorFrame = 7;
        gunCursor.bottomTicks = 9;
        RedrawGunCursor();
    }
    PicturesOverTicks(3);
    MoveFromMainLoop(160, 100);
    // Three of the nine ticks are gone, so these eight outlast the six that were left.
    EXPECT_EQ(PicturesOverTicks(8), std::vector<int>(8, 0));
    EXPECT_EQ(gunCursor.bottomTicks, 0);
    EXPECT_EQ(gunCursor.recoilRunning, 0);
}

TEST_F(TimerTickTest, RecoilEndsClearingItsFlag) {
    {
        machine::InterruptsOff off;
        MoveGunCursor(160, 100);
        gunCursor.recoilRunning = 1;
    }
    // Five ticks show pictures 1 to 5, and the sixth brings back picture 0 and clears the flag.
    PicturesOverTicks(6);
    EXPECT_EQ(gunCursor.recoilRunning, 0);
    EXPECT_EQ(gunCursor.cursorFrame, 0);
}

}  // namespace
