/*
 * Checks the movie clock, whose reading holds BIOS ticks since its base in the high word and timer
 * periods within the tick in the low word, and the frame deadline measured against it. Time moves
 * only when a test advances the machine, so exact readings can be expected. MovieNextDue and
 * timingQuirk live outside the fixture, so the tests that depend on them set them first.
 */
#include "movie/playback_clock.h"

#include <gtest/gtest.h>

#include "base/settings.h"
#include "machine/bios/bios.h"
#include "machine/hardware/pit.h"
#include "machine/machine.h"
#include "movie/movie_player.h"

namespace {

using machine::Machine;
using machine::Pit;
using machine::TimeMode;

constexpr int64_t kTick = 65536;  // timer input periods in one BIOS tick

// A machine whose time the test moves, with the clock based at power-on.
class PlaybackClockTest : public ::testing::Test {
protected:
    PlaybackClockTest() : m_({TimeMode::kManual}) { StartClock(); }
    void AdvanceToPeriod(int64_t period) { m_.AdvanceTo(Pit::TimeOfTick(period)); }
    Machine m_;
};

TEST_F(PlaybackClockTest, LowWordCountsPeriodsWithinTheTickInBothHalves) {
    AdvanceToPeriod(1000);
    EXPECT_EQ(MovieClock(), 999u);
    AdvanceToPeriod(40000);
    EXPECT_EQ(MovieClock(), 39999u);
}

TEST_F(PlaybackClockTest, HighWordCountsTicksSinceTheClockWasBased) {
    AdvanceToPeriod(3 * kTick + 501);
    EXPECT_EQ(m_.bios().TickCount(), 3u);
    EXPECT_EQ(MovieClock(), 0x30000u + 500);
    // Rebasing drops the three whole ticks but keeps the position within the current one, so
    // 0x30000 + 500 becomes 500.
    RebaseClock();
    EXPECT_EQ(MovieClock(), 500u);
}

TEST_F(PlaybackClockTest, PendingTimerInterruptReadsAsTheEndOfTheUncountedTick) {
    AdvanceToPeriod(kTick - 100);
    // With interrupts off, the tick crossed at period 65536 stays uncounted. The reading holds at
    // 0xFFFF, since a low word that had wrapped under the old count would make time run backwards.
    m_.Cli();
    AdvanceToPeriod(kTick + 100);
    EXPECT_EQ(m_.bios().TickCount(), 0u);
    EXPECT_EQ(MovieClock(), 0xFFFFu);
    m_.Sti();
    EXPECT_EQ(m_.bios().TickCount(), 1u);
    EXPECT_EQ(MovieClock(), 0x10000u + 99);
}

TEST_F(PlaybackClockTest, ReadingLeavesTheInterruptFlagAsItWas) {
    MovieClock();
    EXPECT_TRUE(m_.InterruptFlag());
    m_.Cli();
    MovieClock();
    EXPECT_FALSE(m_.InterruptFlag());
}

TEST_F(PlaybackClockTest, PauseKeepsTheTimeLeftUntilTheNextFrame) {
    AdvanceToPeriod(2000);
    MovieNextDue = MovieClock() + 5000;
    PauseClock();
    AdvanceToPeriod(2000 + 3 * Pit::kInputHz);  // three seconds
    ResumeClock();
    EXPECT_EQ(MovieNextDue - MovieClock(), 5000u);
}

TEST_F(PlaybackClockTest, AudioStallDelaysTheFrameScheduleOnlyWhenShortAndWithoutQuirk) {
    struct Case {
        uint32_t stall;
        int16_t quirk;
        uint32_t moved;
    };
    const Case cases[] = {
        {2000, 0, 2000}, {999999, 0, 999999}, {1000000, 0, 0}, {0xFFFFFFFFu, 0, 0}, {2000, 1, 0},
    };
    // The limit is exclusive: a stall of 999999 moves the deadline in full, 1000000 not at all.
    for (const Case& c : cases) {
        MovieNextDue = 100;
        timingQuirk = c.quirk;
        AddAudioStall(c.stall);
        EXPECT_EQ(MovieNextDue - 100, c.moved) << "stall " << c.stall << " quirk " << c.quirk;
    }
    // The last case leaves the quirk at 1, which would otherwise carry over into later tests.
    timingQuirk = 0;
}

}  // namespace
