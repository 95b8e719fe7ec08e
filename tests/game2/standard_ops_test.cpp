// The second game's forms of the ops both games share.
#include "rules/pick_fresh.h"
#include "rules/standard_ops.h"
#include "rules/game_vars.h"
#include "runner/runner_globals.h"
#include "tests/runner/runner_fixture.h"

using namespace test_support;

namespace {

// PickFresh works on two pieces of state: the caller's bit set of used alternatives and the global
// lastPick, which each pick overwrites.
TEST(SecondGamePickFresh, AvoidsTheLastPickUntilItIsTheOnlyOneLeft) {
    int16_t bits = 0;
    int first = PickFresh(3, &bits);
    EXPECT_EQ(lastPick, first);
    int16_t fresh = 0;  // a new set: only the last pick itself is avoided
    for (int i = 0; i < 20; ++i) {
        // Copied before the call because PickFresh stores its new pick in lastPick.
        int16_t saved = lastPick;
        fresh = 0;
        int picked = PickFresh(3, &fresh);
        EXPECT_NE(picked, saved);
        EXPECT_GE(picked, 0);
        EXPECT_LT(picked, 3);
    }
    // Everything but the last pick taken: the last pick is the answer.
    int16_t onlyLast = int16_t(0x7 & ~(1 << lastPick));
    // With a last pick of 1 the set above is binary 101; picking 1 then fills it to 0x7. The copy
    // is taken now because the call writes lastPick again.
    int16_t last = lastPick;
    EXPECT_EQ(PickFresh(3, &onlyLast), last);
    EXPECT_EQ(onlyLast, 0x7);
}

TEST(SecondGamePickFresh, StrayBitsAboveTheAlternativesDoNotStopTheSetStartingOver) {
    // Bits 0 to 2 stand for the three alternatives and are all taken; 0x4000 lies above them. The
    // full set must still be recognised, and afterwards it holds the new pick's bit alone.
    int16_t bits = int16_t(0x7 | 0x4000);
    int picked = PickFresh(3, &bits);
    EXPECT_GE(picked, 0);
    EXPECT_LT(picked, 3);
    EXPECT_EQ(bits, int16_t(1 << picked));
}

class SecondGameOps : public RunnerTest {
protected:
    SecondGameOps() {
        scene_ = AddScene("s", 1, 100);
        next_ = AddScene("n", 1, 100);
        scene_->next = next_;
        curScene = playingScene = scene_;
    }
    Scene* scene_;
    Scene* next_;
};

TEST_F(SecondGameOps, SkipNeedsLivesAndTakesSlotsWithoutEntryFlags) {
    Scene* pending = AddScene("p", 1, 10);
    shotFired = 1;
    // A fired shot alone does not skip: with no lives curScene stays where it was.
    lives[0] = 0;
    InsopShootPast(scene_, 5);
    EXPECT_EQ(curScene, scene_);
    lives[0] = 1;
    // The pending scene wins over scene_->next, which the fixture also sets.
    pendingScene = pending;
    InsopShootPast(scene_, 5);
    EXPECT_EQ(curScene, pending);
    EXPECT_EQ(sceneEntryFlags, 0);
}

TEST_F(SecondGameOps, ShootoutKeepsTheGunEmptyBeforeTheDraw) {
    static char text[] = "#20to40";
    scene_->preopData.text = text;
    PreopShootout(scene_);
    EXPECT_EQ(movieOpenFlags, 0);
    EXPECT_EQ(holsterShown, 1);
    PreopDrawShootout(scene_);
    EXPECT_EQ(movieOpenFlags, 3);
    // Six rounds loaded by hand show that the op itself empties the gun when called with 10, below
    // the 20 in the scene's text.
    ammo[0] = 6;
    InsopDoShootout(scene_, 10);
    EXPECT_EQ(ammo[0], 0);
    InsopDoShootout(scene_, 20);
    TakeAwayStaleShootout();
    EXPECT_EQ(holsterShown, 0);
}

TEST_F(SecondGameOps, SkullGivesTwelveShotsAndAThousandPoints) {
    NZone rect{};
    // Ammo is set and score is added to: 1 round becomes 12, not 13, while 10 points become 1010.
    ammo[0] = 1;
    score[0] = 10;
    RecthitSkull(&rect, nullptr);
    EXPECT_EQ(ammo[0], 12);
    EXPECT_EQ(score[0], 1010);
    EXPECT_EQ(HAD_SKULL, 1);
}

TEST_F(SecondGameOps, ReloadAlwaysFillsToSix) {
    ammo[0] = 2;
    WepdwnReload(scene_, 0);
    EXPECT_EQ(ammo[0], 6);
}

}  // namespace

#include "tests/runner/held_miss_order.h"

namespace {

class SecondGameHeldMiss : public HeldMissOrder {};

TEST_F(SecondGameHeldMiss, MarkIsDrawnAfterTheFrameOps) {
    // More than one pass is required, so a single pass in the right order is not enough.
    EXPECT_GT(PassesWithMarkAfterInsop(), 1);
}

}  // namespace
