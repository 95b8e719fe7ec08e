// The second game's forms of the ops both games share.
#include <vector>

#include "draw/run_list.h"
#include "rules/game_vars.h"
#include "rules/menu_ops.h"
#include "rules/pick_fresh.h"
#include "rules/standard_ops.h"
#include "rules/state_file.h"
#include "runner/op_assets.h"
#include "runner/runner_globals.h"
#include "tests/support/run_lists.h"
#include "tests/support/runner_fixture.h"

using namespace test_support;

namespace {

TEST(SecondGamePickFresh, AvoidsTheLastPickUntilItIsTheOnlyOneLeft) {
    int16_t bits = 0;
    int first = PickFresh(3, &bits);
    EXPECT_EQ(lastPick, first);
    int16_t fresh = 0;  // a new set: only the last pick itself is avoided
    for (int i = 0; i < 20; ++i) {
        int16_t saved = lastPick;
        fresh = 0;
        int picked = PickFresh(3, &fresh);
        EXPECT_NE(picked, saved);
        EXPECT_GE(picked, 0);
        EXPECT_LT(picked, 3);
    }
    // Everything but the last pick taken: the last pick is the answer.
    int16_t onlyLast = int16_t(0x7 & ~(1 << lastPick));
    int16_t last = lastPick;
    EXPECT_EQ(PickFresh(3, &onlyLast), last);
    EXPECT_EQ(onlyLast, 0x7);
}

TEST(SecondGamePickFresh, StrayBitsAboveTheAlternativesDoNotStopTheSetStartingOver) {
    int16_t bits = int16_t(0x7 | 0x4000);
    int picked = PickFresh(3, &bits);
    EXPECT_GE(picked, 0);
    EXPECT_LT(picked, 3);
    EXPECT_EQ(bits, int16_t(1 << picked));
}

class SecondGameOps : public PlayingSceneTest {};

TEST_F(SecondGameOps, SkipNeedsLivesAndTakesSlotsWithoutEntryFlags) {
    Scene* pending = AddScene("p", 1, 10);
    shotFired = 1;
    lives[0] = 0;
    InsopShootPast(scene_, 5);
    EXPECT_EQ(curScene, scene_);
    lives[0] = 1;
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
    ammo[0] = 6;
    InsopDoShootout(scene_, 10);
    EXPECT_EQ(ammo[0], 0);
    InsopDoShootout(scene_, 20);
    TakeAwayStaleShootout();
    EXPECT_EQ(holsterShown, 0);
}

// The load item takes away the picture of a shoot-out armed now when the loaded game has none
// armed, and leaves it when the loaded game is in the same wait for the draw.
TEST_F(SecondGameOps, LoadItemTakesAwayAShootoutPictureTheLoadedGameHasNot) {
    uint8_t* screen = machine::HostPtr(machine::FarPtr{0xA000, 0});
    uint8_t& panel = screen[190 * 320 + 55];
    std::vector<uint8_t> picture = Block(3, 1, 77);
    std::vector<uint8_t> save(RunListSaveSize(picture.data()));
    shootoutPictures[0] = picture.data();
    shootoutSave = save.data();
    shootoutSaveSize = uint32_t(save.size());
    static char text[] = "#20to40";
    scene_->preopData.text = text;
    for (int16_t savedInShootout : {0, 1}) {
        IN_SHOOTOUT = savedInShootout;
        ASSERT_EQ(WriteState(kStateFileName), 0);
        panel = 5;
        PreopShootout(scene_);
        ASSERT_EQ(panel, 77);
        RecthitLoadGame(nullptr, nullptr);
        EXPECT_EQ(IN_SHOOTOUT, savedInShootout);
        EXPECT_EQ(panel, savedInShootout ? 77 : 5) << savedInShootout;
        EXPECT_EQ(holsterShown, savedInShootout) << savedInShootout;
    }
    // Once taken away, the picture is not put back again by a later load.
    IN_SHOOTOUT = 0;
    ASSERT_EQ(WriteState(kStateFileName), 0);
    RecthitLoadGame(nullptr, nullptr);
    panel = 33;
    RecthitLoadGame(nullptr, nullptr);
    EXPECT_EQ(panel, 33);
    shootoutPictures[0] = nullptr;
    shootoutSave = nullptr;
    shootoutSaveSize = 0;
}

TEST_F(SecondGameOps, SkullGivesTwelveShotsAndAThousandPoints) {
    NZone rect{};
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

#include "tests/support/held_miss_order.h"

namespace {

class SecondGameHeldMiss : public HeldMissOrder {};

TEST_F(SecondGameHeldMiss, MarkIsDrawnAfterTheFrameOps) {
    EXPECT_GT(PassesWithMarkAfterInsop(), 1);
}

}  // namespace
