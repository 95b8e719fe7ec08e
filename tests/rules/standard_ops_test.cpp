// The first game's forms of the ops both games share.
#include <algorithm>
#include <vector>

#include "movie/movie_player.h"
#include "rules/game1/game_vars.h"
#include "rules/pick_fresh.h"
#include "rules/standard_ops.h"
#include "runner/op_assets.h"
#include "runner/runner_globals.h"
#include "tests/support/runner_fixture.h"

using namespace test_support;

namespace {

class StandardOps : public PlayingSceneTest {};

// Five picks from five alternatives give each doubled index once: 0, 2, 4, 6 and 8 in some order,
// which is why the results are sorted before comparing. The mask then has its low five bits set,
// 0x1F. The sixth pick finds the set used up, clears it and marks only its own bit, so a result of
// 6 leaves the mask at 1 << 3.
TEST(PickFresh, ReturnsTwiceAFreshIndexAndStartsOverWhenAllAreTaken) {
    int16_t bits = 0;
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) seen.push_back(PickFresh(5, &bits));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 4, 6, 8}));
    EXPECT_EQ(bits, 0x1F);
    int again = PickFresh(5, &bits);
    EXPECT_EQ(bits, int16_t(1 << (again / 2)));
}

TEST(PickFresh, StrayBitsAboveTheAlternativesDoNotStopTheSetStartingOver) {
    int16_t bits = int16_t(0x0F | 0x100);  // all four taken, and a bit no alternative has
    int picked = PickFresh(4, &bits);
    EXPECT_GE(picked, 0);
    EXPECT_LE(picked, 6);
    EXPECT_EQ(bits, int16_t(1 << (picked / 2)));
}

// The pause belongs to frame 50 and the movie moves two frames at a time, so frame 50 may never be
// shown and 51 has to count as well. At 52 the moment has passed: the op marks itself as done in
// pauseActive but sets no hold time.
TEST_F(StandardOps, TimedPauseStartsOnlyWithinOneMovieFrameOfItsFrame) {
    scene_->insopData.number = 50;
    scene_->data[0].number = 4;
    MovieFrameStep = 2;
    struct Case {
        uint32_t firstSeen;
        bool holds;
    } cases[] = {{49, false}, {50, true}, {51, true}, {52, false}};
    for (const Case& c : cases) {
        PreopPause(scene_);
        // The op first sees frame 49, where nothing may start, so the next call acts as the movie
        // stepping or jumping from there to firstSeen.
        if (c.firstSeen > 49) InsopPause(scene_, 49);
        InsopPause(scene_, c.firstSeen);
        EXPECT_EQ(pauseTime != 0, c.holds) << c.firstSeen;
        EXPECT_EQ(pauseActive, c.firstSeen >= 50 ? 1 : 0) << c.firstSeen;
    }
}

TEST_F(StandardOps, PauseOfNoLengthDoesNothing) {
    scene_->insopData.number = 10;
    for (int32_t length : {0, -3}) {
        scene_->data[0].number = length;
        PreopPause(scene_);
        InsopPause(scene_, 10);
        EXPECT_EQ(pauseActive, 0);
        EXPECT_EQ(pauseTime, 0u);
    }
}

// Without a shot the op leaves the scene alone. With one it follows the scene's own next scene,
// unless a slot is filled: pendingScene goes first, then queuedScene, and each slot is emptied as
// it is used so that it is played once.
TEST_F(StandardOps, SkipTakesAPendingSlotOrElseTheScenesNextSceneOp) {
    shotFired = 0;
    InsopShootPast(scene_, 10);
    EXPECT_EQ(curScene, scene_);

    shotFired = 1;
    InsopShootPast(scene_, 10);
    EXPECT_EQ(curScene, next_);

    Scene* pending = AddScene("p", 1, 10);
    Scene* queued = AddScene("q", 1, 10);
    pendingScene = pending;
    queuedScene = queued;
    InsopShootPast(scene_, 10);
    EXPECT_EQ(curScene, pending);
    EXPECT_EQ(pendingScene, nullptr);
    EXPECT_EQ(sceneEntryFlags, 3);
    InsopShootPast(scene_, 10);
    EXPECT_EQ(curScene, queued);
    EXPECT_EQ(queuedScene, nullptr);
}

// The full load is 6, or 12 when the four low bits of BEEN_TO are all set; 14 lacks bit 0 and
// stays at 6. A reload raises the count to that load but never lowers it, so 9 stays 9 against a
// load of 6. During a shootout it does nothing.
TEST_F(StandardOps, ReloadFillsUpToTheFullLoadOnly) {
    struct Case {
        int16_t beenTo, before, after;
    } cases[] = {{0, 2, 6}, {0, 9, 9}, {15, 9, 12}, {14, 0, 6}};
    for (const Case& c : cases) {
        BEEN_TO = c.beenTo;
        ammo[0] = c.before;
        WepdwnReload(scene_, 0);
        EXPECT_EQ(ammo[0], c.after) << c.beenTo << " " << c.before;
    }
    IN_SHOOTOUT = 1;
    ammo[0] = 0;
    WepdwnReload(scene_, 0);
    EXPECT_EQ(ammo[0], 0);
}

// The first hit raises the ammo from 2 to 9 and sets HAD_SKULL. The same two calls again leave the
// ammo at 1, so the prize cannot be collected twice.
TEST_F(StandardOps, SkullGivesItsPrizeOnce) {
    NZone rect{};
    ShotPos shot{100, 100};
    ammo[0] = 2;
    PtrfbSkull(nullptr, &shot);
    RecthitSkull(&rect, &shot);
    EXPECT_EQ(ammo[0], 9);
    EXPECT_EQ(HAD_SKULL, 1);
    ammo[0] = 1;
    PtrfbSkull(nullptr, &shot);
    RecthitSkull(&rect, &shot);
    EXPECT_EQ(ammo[0], 1);
}

int nextSceneCalls = 0;
// Counts the calls and leaves curScene as it is, so the shootout test can run further frames on
// the same scene.
int16_t CountingNxtscn(Scene*) {
    ++nextSceneCalls;
    return 0;
}

// The preop takes the frame bounds from the text and empties the gun. Frame 20 ends the ban on
// reloading, and from then until before frame 40 a loaded gun makes the insop call the scene's
// next-scene op. At frame 40 the gun is still loaded, yet the count stays at 1.
TEST_F(StandardOps, ShootoutLeavesAtOnceOnlyWhenReloadedBetweenItsFrames) {
    static char text[] = "#20to40";
    scene_->preopData.text = text;
    scene_->nxtscn = CountingNxtscn;
    ammo[0] = 6;
    PreopShootout(scene_);
    EXPECT_EQ(shootoutFrom, 20u);
    EXPECT_EQ(shootoutTo, 40u);
    EXPECT_EQ(ammo[0], 0);
    EXPECT_EQ(IN_SHOOTOUT, 1);
    EXPECT_EQ(movieOpenFlags, 3);

    WepdwnReload(scene_, 0);  // too early: refused
    InsopDoShootout(scene_, 19);
    EXPECT_EQ(ammo[0], 0);
    EXPECT_EQ(IN_SHOOTOUT, 1);
    InsopDoShootout(scene_, 20);  // the draw: no reload yet, the scene plays on
    EXPECT_EQ(IN_SHOOTOUT, 0);
    EXPECT_EQ(nextSceneCalls, 0);
    WepdwnReload(scene_, 0);
    InsopDoShootout(scene_, 30);
    EXPECT_EQ(nextSceneCalls, 1);
    InsopDoShootout(scene_, 40);  // too late to leave early
    EXPECT_EQ(nextSceneCalls, 1);
}

// The two bounds are read one after the other: "#25tox" sets the first to 25 and leaves the second
// at 2. Text without the leading form, or a null pointer, changes neither.
TEST_F(StandardOps, ShootoutTextOfAnotherFormKeepsTheBoundsItDoesNotGive) {
    static char partly[] = "#25tox";
    static char none[] = "soon";
    shootoutFrom = 1;
    shootoutTo = 2;
    scene_->preopData.text = partly;
    PreopShootout(scene_);
    EXPECT_EQ(shootoutFrom, 25u);
    EXPECT_EQ(shootoutTo, 2u);
    scene_->preopData.text = none;
    PreopShootout(scene_);
    scene_->preopData.text = nullptr;  // a number where a text belongs
    PreopDrawShootout(scene_);
    EXPECT_EQ(shootoutFrom, 25u);
    EXPECT_EQ(shootoutTo, 2u);
}

// The hit adds the rectangle's value, 100 + 250 = 350, and moves to the rectangle's scene. The
// scene's own score counts only when positive, so -5 takes nothing away.
TEST_F(StandardOps, RectangleHitScoresItsValueAndPlaysItsScene) {
    NZone rect{};
    rect.value = 250;
    rect.scene = next_;
    score[0] = 100;
    RecthitNewScene(&rect, nullptr);
    EXPECT_EQ(score[0], 350);
    EXPECT_EQ(curScene, next_);
    scene_->scnscrValue = -5;
    ScnscrDefault(scene_);
    EXPECT_EQ(score[0], 350);
    scene_->scnscrValue = 5;
    ScnscrDefault(scene_);
    EXPECT_EQ(score[0], 355);
}

TEST_F(StandardOps, NextSceneOfNoneEndsTheGame) {
    scene_->next = nullptr;
    NxtscnDefault(scene_);
    EXPECT_EQ(curScene, nullptr);
}

}  // namespace

#include "tests/support/run_lists.h"

namespace {

// The saved panel is drawn only if its runs fit in shootoutSaveSize; otherwise the screen stays
// untouched. The move to the next scene happens either way, so a bad buffer cannot hold up the
// game.
TEST_F(StandardOps, DrawGunPutsBackOnlyAWholeSavedPanel) {
    uint8_t* screen = machine::HostPtr(machine::FarPtr{0xA000, 0});
    // One pixel stands for the whole panel: row 176, column 64 of a screen with 320 bytes to a
    // row.
    auto panel = [screen] { return screen[176 * 320 + 64]; };
    // A save buffer cut short: its one run claims more bytes than the buffer has.
    std::vector<uint8_t> cut = Block(30, 1, 77);
    cut.resize(12);
    shootoutSave = cut.data();
    shootoutSaveSize = uint32_t(cut.size());
    NxtscnDrawGun(scene_);
    EXPECT_EQ(panel(), 0);
    EXPECT_EQ(curScene, next_);

    std::vector<uint8_t> whole = Block(3, 1, 77);
    shootoutSave = whole.data();
    shootoutSaveSize = uint32_t(whole.size());
    NxtscnDrawGun(scene_);
    EXPECT_EQ(panel(), 77);
    // The buffer belongs to this test's vector, so the global pointer must not outlive it.
    shootoutSave = nullptr;
    shootoutSaveSize = 0;
}

}  // namespace
