// One pass of the scene loop: the order of its ops, and how a shot is spent.
#include "draw/gun_cursor.h"
#include "input/input_device.h"
#include "runner/menu_loop.h"
#include "tests/support/runner_fixture.h"

using namespace test_support;

namespace {

int passNumber = 0;
constexpr int kLoggedPasses = 3;

// Entries stop after pass 3, so a test can compare the whole log although the five-frame scene
// goes on longer.
void Log(const char* op) {
    if (passNumber <= kLoggedPasses) opLog.push_back(std::to_string(passNumber) + " " + op);
}
int16_t Showmsg(Scene*, uint32_t) {
    ++passNumber;
    Log("SHOWMSG");
    return 0;
}
// shotFired still holds what the pass before left in it, because INSOP runs ahead of this pass's
// trigger handling.
int16_t Insop(Scene*, uint32_t) {
    Log(shotFired ? "INSOP after shot" : "INSOP");
    return 0;
}
int16_t Wepdwn(Scene*, int16_t) {
    Log("WEPDWN");
    return 0;
}
// The default op still has to run after logging: it steps the film, and without it the scene would
// not move towards its last frame.
int16_t Nxtfrm(Scene* s) {
    Log("NXTFRM");
    return NextFrameDefault(s);
}
int16_t Ptrfb(Zone*, ShotPos*) {
    Log("PTRFB");
    return 0;
}
int16_t Recthit(NZone*, ShotPos*) {
    Log("RECTHIT");
    return 0;
}
int16_t MenuRecthit(NZone*, ShotPos*) {
    Log("menu RECTHIT");
    return 0;
}

class ScenePass : public RunnerTest {
protected:
    // One scene "a" of 5 film frames with logging ops and a zone over (100, 100)-(200, 150).
    Scene* LoggingScene() {
        StartPlayer({{"a", 5}});
        Scene* a = AddScene("a", 1, 5);
        a->showmsg = Showmsg;
        a->insop = Insop;
        a->wepdwn = Wepdwn;
        a->nxtfrm = Nxtfrm;
        Zone* z = AddZone("z", 1, 5, {100, 100, 200, 150, nullptr, 0, Recthit, 0, nullptr});
        z->ptrfb = Ptrfb;
        a->zones = z;
        return a;
    }
};

// The lists are used up one entry per pass: the weapon is down in pass 2, and the trigger is
// pressed in pass 3 at (150, 120), inside the zone. The zone ops therefore fall between INSOP and
// NXTFRM of pass 3, and that INSOP knows nothing of the shot yet. One of the six rounds is spent.
TEST_F(ScenePass, OpsRunInPassOrderAndInsopSeesThePreviousPassesShot) {
    Scene* a = LoggingScene();
    weaponDownReads = {0, 1, 0};
    triggerReads = {{0}, {0}, {1, 150, 120}};
    RunScenes(a);
    EXPECT_EQ(opLog, (std::vector<std::string>{
                         "1 SHOWMSG", "1 INSOP", "1 NXTFRM",                       //
                         "2 SHOWMSG", "2 INSOP", "2 WEPDWN", "2 NXTFRM",           //
                         "3 SHOWMSG", "3 INSOP", "3 PTRFB", "3 RECTHIT", "3 NXTFRM",  //
                     }));
    EXPECT_EQ(ammo[0], 5);
}

// Pass 1 logs five entries, 0 to 4: SHOWMSG, INSOP, PTRFB, RECTHIT and NXTFRM. Entry 5 is pass 2's
// SHOWMSG, which makes entry 6 its INSOP.
TEST_F(ScenePass, InsopSeesTheShotOfThePassBefore) {
    Scene* a = LoggingScene();
    triggerReads = {{1, 150, 120}};
    RunScenes(a);
    EXPECT_EQ(opLog[1], "1 INSOP");
    EXPECT_EQ(opLog[6], "2 INSOP after shot");
}

TEST_F(ScenePass, MenuStripShotCostsNoAmmoEvenWithAnEmptyGun) {
    Scene* a = LoggingScene();
    NZone* strip = MainMenu.rects->next;  // the bottom panel
    // MainMenu outlives the test, so its op is kept here and put back after the run.
    RecthitOp saved = strip->recthit;
    strip->recthit = MenuRecthit;
    ammo[0] = 0;
    a->preop = [](Scene*) -> int16_t {
        ammo[0] = 0;
        return 0;
    };
    triggerReads = {{1, 160, 190}};
    RunScenes(a);
    strip->recthit = saved;
    EXPECT_EQ(opLog[2], "1 menu RECTHIT");
    EXPECT_EQ(ammo[0], 0);
}

TEST_F(ScenePass, EmptyGunReachesNoZone) {
    Scene* a = LoggingScene();
    a->preop = [](Scene*) -> int16_t {
        ammo[0] = 0;
        return 0;
    };
    // The point lies inside the zone, so only the empty gun can keep PTRFB out of the log.
    triggerReads = {{1, 150, 120}};
    RunScenes(a);
    for (const std::string& entry : opLog) EXPECT_EQ(entry.find("PTRFB"), std::string::npos);
}

TEST_F(ScenePass, PressWhileWeaponIsDownIsIgnoredButStillSetsShotFired) {
    Scene* a = LoggingScene();
    weaponDownReads = {1};
    // The second press follows with no release between, so pass 2 takes it as held; shotFired is
    // set by pass 1 alone and is clear again by pass 3.
    triggerReads = {{1, 150, 120}, {1, 150, 120}};
    RunScenes(a);
    EXPECT_EQ(opLog, (std::vector<std::string>{
                         "1 SHOWMSG", "1 INSOP", "1 WEPDWN", "1 NXTFRM",  //
                         "2 SHOWMSG", "2 INSOP after shot", "2 NXTFRM",   // still held: no shot
                         "3 SHOWMSG", "3 INSOP", "3 NXTFRM",
                     }));
    EXPECT_EQ(ammo[0], 6);
}

TEST_F(ScenePass, InsopActsOnTheLastPlayerWhateverTheTurnsOpsDidToCurPlayer) {
    Scene* a = LoggingScene();
    // Ops of a turn that move curPlayer (a load, a hand-made op) past the players.
    a->wepdwn = [](Scene*, int16_t) -> int16_t {
        curPlayer = -32768;
        return 0;
    };
    a->zones->rects->recthit = [](NZone*, ShotPos*) -> int16_t {
        curPlayer = 2;
        return 0;
    };
    a->insop = [](Scene*, uint32_t) -> int16_t {
        // Written without Log and its limit, so the passes after the third are checked too.
        opLog.push_back("INSOP player " + std::to_string(curPlayer));
        return 0;
    };
    weaponDownReads = {0, 1};
    // The two released polls between the presses make the second one a new shot. curPlayer is
    // moved by the zone in pass 1, by the weapon op in pass 2 and by the zone again in pass 4.
    triggerReads = {{1, 150, 120}, {0}, {0}, {1, 160, 120}};
    RunScenes(a);
    ASSERT_GE(opLog.size(), 5u);
    for (const std::string& entry : opLog) {
        if (entry.rfind("INSOP", 0) == 0) {
            EXPECT_EQ(entry, "INSOP player 0");
        }
    }
    EXPECT_EQ(ammo[0], 4);  // both shots were the first player's
}

TEST_F(ScenePass, GunMissHoldsTheMarkForThirteenFrameNumbers) {
    Scene* a = LoggingScene();
    gunCursor.gunInUse = 1;
    // Static because a lambda turned into a plain op pointer can't capture; the test for zero
    // keeps the first reading only.
    static uint32_t heldFor = 0;
    a->insop = [](Scene*, uint32_t frame) -> int16_t {
        if (missHoldUntil != 0 && heldFor == 0) heldFor = missHoldUntil - frame;
        return 0;
    };
    triggerReads = {{1, 250, 50}};
    RunScenes(a);
    gunCursor.gunInUse = 0;
    EXPECT_EQ(heldFor, 13u);
    EXPECT_EQ(lastMiss.x, 250);
}

}  // namespace

#include "tests/support/held_miss_order.h"

namespace {

class FirstGameHeldMiss : public HeldMissOrder {};

TEST_F(FirstGameHeldMiss, MarkIsDrawnBeforeTheFrameOps) {
    // Only the pass of the shot itself sees a recoil after INSOP.
    EXPECT_EQ(PassesWithMarkAfterInsop(), 1);
}

}  // namespace

#include "base/settings.h"

namespace {

class ZoneOutlines : public RunnerTest {};

TEST_F(ZoneOutlines, DebugDisplayOutlinesTheFirstZoneOnOpenAndEveryZoneAfterEachStep) {
    StartPlayer({{"a", 3}});
    Scene* a = AddScene("a", 1, 3);
    Zone* first = AddZone("z1", 1, 3, {100, 100, 120, 110, nullptr, 0, nullptr, 0, nullptr});
    // Frames 50 to 60 lie outside the three-frame scene, so an outline here shows that live frames
    // play no part.
    Zone* second = AddZone("z2", 50, 60, {200, 20, 230, 40, nullptr, 0, nullptr, 0, nullptr});
    first->next = second;
    a->zones = first;
    const uint8_t* screen = machine::HostPtr(machine::FarPtr{0xA000, 0});
    auto pixel = [screen](int x, int y) { return screen[y * 320 + x]; };
    showRects = 1;
    curScene = playingScene = a;
    SetFrame(a);
    EXPECT_EQ(pixel(100, 100), 1);
    // The right and bottom edges are exclusive: 120 and 110 put the last outlined pixel at (119,
    // 109).
    EXPECT_EQ(pixel(119, 109), 1);
    EXPECT_NE(pixel(200, 20), 1);
    EXPECT_EQ(pixel(10, 180), 1);  // the name's background
    NextFrameDefault(a);
    EXPECT_EQ(pixel(200, 20), 1);  // outlined although not live
    showRects = 0;
}

}  // namespace
