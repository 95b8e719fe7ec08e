// Shots: one per press, rectangles hit strictly inside, zones live around their frames.
#include <gtest/gtest.h>

#include "movie/movie_player.h"
#include "runner/shots.h"
#include "tests/support/runner_fixture.h"

using namespace test_support;

namespace {

TEST(FindRect, ShotMustLieStrictlyInside) {
    NZone rect{10, 10, 20, 20, nullptr, 0, nullptr, 0, nullptr};
    Zone zone{};
    zone.rects = &rect;
    // Points on each of the four edges miss; (11, 19) is one pixel inside two of them and still
    // hits.
    struct Case {
        int16_t x, y;
        bool hit;
    } cases[] = {{15, 15, true}, {10, 15, false}, {20, 15, false}, {15, 10, false},
                 {15, 20, false}, {11, 19, true}};
    for (const Case& c : cases) {
        ShotPos shot{c.x, c.y};
        EXPECT_EQ(FindRect(&zone, &shot) == &rect, c.hit) << c.x << "," << c.y;
    }
    ShotPos shot{15, 15};
    // A null zone is allowed and gives no rectangle.
    EXPECT_EQ(FindRect(nullptr, &shot), nullptr);
}

TEST(FindRect, FirstContainingRectangleWins) {
    NZone inner{12, 12, 18, 18, nullptr, 0, nullptr, 0, nullptr};
    // The last field links to the next rectangle, so outer comes first in the chain. Both hold
    // (15, 15), and chain order decides, not the tighter fit.
    NZone outer{0, 0, 100, 100, nullptr, 0, nullptr, 0, &inner};
    Zone zone{};
    zone.rects = &outer;
    ShotPos shot{15, 15};
    EXPECT_EQ(FindRect(&zone, &shot), &outer);
}

TEST(ZoneLive, EachFrameNumberPerMovieFrameWidensTheWindowOnBothSides) {
    Zone zone{};
    zone.firstFrame = 100;
    zone.lastFrame = 100;
    // The live window runs from firstFrame - step + 1 to lastFrame + step - 1: 99 to 101 for a
    // step of 2, and just 100 for a step of 1.
    MovieFrameStep = 2;
    for (uint32_t f : {99u, 100u, 101u}) EXPECT_TRUE(ZoneLive(&zone, f)) << f;
    for (uint32_t f : {98u, 102u}) EXPECT_FALSE(ZoneLive(&zone, f)) << f;
    MovieFrameStep = 1;
    EXPECT_FALSE(ZoneLive(&zone, 99));
    EXPECT_TRUE(ZoneLive(&zone, 100));
    EXPECT_FALSE(ZoneLive(&zone, 101));
}

TEST(ZoneLive, ZoneStartingWithinTheFirstMovieFrameIsLiveFromFrameZero) {
    Zone zone{};
    zone.firstFrame = 1;
    zone.lastFrame = 20;
    MovieFrameStep = 6;  // 5 frames per second: 1 - 6 + 1 would fall below 0
    EXPECT_TRUE(ZoneLive(&zone, 0));
    EXPECT_TRUE(ZoneLive(&zone, 1));
    // The upper end is 20 + 6 - 1 = 25. The lower end stops at 0, since a negative bound would
    // wrap to a huge number in unsigned arithmetic.
    EXPECT_TRUE(ZoneLive(&zone, 25));
    EXPECT_FALSE(ZoneLive(&zone, 26));
}

TEST(FindZoneRect, FirstLiveZoneOfTheChainThatHoldsTheShotWins) {
    machine::BuildStandardPc({});  // the walk lets the machine in at every zone
    // Both rectangles cover the same area, so only the zones' frames and their order can decide
    // which one is returned.
    NZone rectA{0, 0, 50, 50, nullptr, 0, nullptr, 0, nullptr};
    NZone rectB{0, 0, 50, 50, nullptr, 0, nullptr, 0, nullptr};
    Zone b{};
    b.firstFrame = 1;
    b.lastFrame = 100;
    b.rects = &rectB;
    Zone a{};
    a.firstFrame = 50;
    a.lastFrame = 60;
    a.rects = &rectA;
    a.next = &b;
    MovieFrameStep = 1;
    ShotPos shot{10, 10};
    Zone* hit = nullptr;
    // Both zones are live at 55 and a comes first; at 10 only b is live, and at 101 neither is.
    EXPECT_EQ(FindZoneRect(&a, 55, &hit, &shot), &rectA);
    EXPECT_EQ(hit, &a);
    EXPECT_EQ(FindZoneRect(&a, 10, &hit, &shot), &rectB);
    EXPECT_EQ(hit, &b);
    EXPECT_EQ(FindZoneRect(&a, 101, &hit, &shot), nullptr);
}

class ReadShotTest : public RunnerTest {};

TEST_F(ReadShotTest, HeldTriggerGivesOneShotAndReleaseRearmsIt) {
    // One entry is used per ReadShot call: a press, two reads with the trigger held, a release,
    // and a new press.
    triggerReads = {{1, 30, 40}, {1, 31, 41}, {1, 32, 42}, {0}, {1, 50, 60}};
    ShotPos shot{};
    EXPECT_EQ(ReadShot(0, &shot), 1);
    EXPECT_EQ(shot.x, 30);
    EXPECT_EQ(shot.y, 40);
    EXPECT_EQ(shotFired, 1);
    EXPECT_EQ(ReadShot(0, &shot), 0);
    // shotFired describes only the latest read, so a held trigger clears it.
    EXPECT_EQ(shotFired, 0);
    EXPECT_EQ(ReadShot(0, &shot), 0);
    EXPECT_EQ(ReadShot(0, &shot), 0);  // released
    EXPECT_EQ(triggerLatch[0], 0);
    EXPECT_EQ(ReadShot(0, &shot), 1);
    EXPECT_EQ(shot.x, 50);
}

TEST_F(ReadShotTest, EachPlayerHasItsOwnLatch) {
    // Both players draw from the same list in call order. Player 0's latch is set by the first
    // entry, yet the second still counts as a new press for player 1.
    triggerReads = {{1, 1, 1}, {1, 2, 2}};
    ShotPos shot{};
    EXPECT_EQ(ReadShot(0, &shot), 1);
    EXPECT_EQ(ReadShot(1, &shot), 1);
    EXPECT_EQ(shot.x, 2);
}

}  // namespace
