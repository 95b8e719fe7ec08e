// Difficulty levels rescale the pauses and the target rectangles of every scene.
#include <gtest/gtest.h>

#include "rules/difficulty.h"
#include "rules/game_vars.h"
#include "rules/standard_ops.h"
#include "script/scene_lookup.h"
#include "tests/support/engine_machine.h"

namespace {

using test_support::TempDir;

// Two scenes carry the same data[0] of 400 and differ in their preop, so a change in one alone
// shows that the op decides what counts as a pause. paused_ also reaches rect_ through zone_, so
// the tests read rescaled corners straight from the fixture.
class DifficultyTest : public ::testing::Test {
protected:
    DifficultyTest() : machine_(test_support::MachineOn(dir_)) {
        paused_ = AllocateScene("scene1", &sceneList);
        paused_->preop = PreopPause;
        paused_->data[0].number = 400;
        zone_.rects = &rect_;
        paused_->zones = &zone_;
        plain_ = AllocateScene("scene2", &sceneList);
        plain_->preop = PreopDefault;
        plain_->data[0].number = 400;
    }

    // Declared before machine_, whose initializer uses it; members are initialized in declaration
    // order.
    TempDir dir_;
    machine::Machine& machine_;
    Scene* paused_;
    Scene* plain_;
    Zone zone_{};
    NZone rect_{100, 50, 201, 91};
};

TEST_F(DifficultyTest, LevelThreeQuartersPausesAndHalvesRectanglesAboutTheirCentres) {
    SetDifficulty(3);
    EXPECT_EQ(paused_->data[0].number, 100);
    EXPECT_EQ(plain_->data[0].number, 400);  // no pause op: not a pause length
    // w = 101: d = (101 - 50) / 2 = 25; h = 41: d = (41 - 20) / 2 = 10.
    EXPECT_EQ(rect_.x1, 125);
    EXPECT_EQ(rect_.x2, 176);
    EXPECT_EQ(rect_.y1, 60);
    EXPECT_EQ(rect_.y2, 81);
    EXPECT_EQ(DIFFICULTY, 3);
    EXPECT_EQ(appliedLevel, 3);
}

TEST_F(DifficultyTest, BackToLevelOneRestoresPausesButRectanglesDriftByRounding) {
    SetDifficulty(3);
    SetDifficulty(1);
    // Level 3 had left 100, and going back multiplies by 4. The rectangle returns exactly too, as
    // -51 / 2 truncates to -25.
    EXPECT_EQ(paused_->data[0].number, 400);  // a multiple of 4 comes back exactly
    // w = 51: d = (51 - 102) / 2 = -25; h = 21: d = (21 - 42) / 2 = -10.
    EXPECT_EQ(rect_.x1, 100);
    EXPECT_EQ(rect_.x2, 201);
    EXPECT_EQ(rect_.y1, 50);
    EXPECT_EQ(rect_.y2, 91);
    // 401 halves to 200 at level 2, and doubling gives 400: the odd unit is lost.
    paused_->data[0].number = 401;
    SetDifficulty(2);
    SetDifficulty(1);
    EXPECT_EQ(paused_->data[0].number, 400);
}

TEST_F(DifficultyTest, DiffBitsKeepAScenesPauseOrRectangles) {
    // With both bits set neither part is rescaled, yet the level itself is still recorded.
    paused_->diff = 1 | 2;
    SetDifficulty(2);
    EXPECT_EQ(paused_->data[0].number, 400);
    EXPECT_EQ(rect_.x1, 100);
    EXPECT_EQ(DIFFICULTY, 2);
}

TEST_F(DifficultyTest, TheAppliedLevelChangesNoScene) {
    // Rescaling starts from appliedLevel, not DIFFICULTY; going from 3 to 1 would have made the
    // pause 1600.
    DIFFICULTY = 3;  // as after a hand-edited load that was refused
    SetDifficulty(1);
    EXPECT_EQ(paused_->data[0].number, 400);
    EXPECT_EQ(DIFFICULTY, 1);
}

TEST_F(DifficultyTest, ALevelOutsideOneToThreeChangesNothing) {
    SetDifficulty(2);
    for (int16_t level : {0, 4, -1, 7}) {
        // Set to the bad level first, so the check below shows it being put back to the applied
        // one.
        DIFFICULTY = level;
        SetDifficulty(level);
        EXPECT_EQ(appliedLevel, 2);
        EXPECT_EQ(DIFFICULTY, 2);
        EXPECT_EQ(paused_->data[0].number, 200);
    }
}

}  // namespace
