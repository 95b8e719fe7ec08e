// Lives lost: the player shot, an innocent or the guide shot; and where play resumes after
// the undertaker.
#include "movie/playback_clock.h"
#include "rules/game2/game_vars.h"
#include "rules/game2/story_ops.h"
#include "rules/game2/story_tables.h"
#include "runner/overlays.h"
#include "runner/runner_globals.h"
#include "script/scene_lookup.h"

namespace {

void Go(int16_t number) { curScene = GoToNumber(number); }

// The clock's lowest bit: which of the two padres scenes plays.
int16_t SecondPadreScene() { return SceneAt(kSecondPadreScenes, int32_t(MovieClock() & 1)); }

constexpr int16_t kManShotScene = 153;
constexpr int16_t kWomanShotScene = 156;

int16_t KillInnocent(int16_t sceneNumber, bool countsTowardShootout) {
    TOTAL_DIES = int16_t(TOTAL_DIES + 1);
    WAS_A_SHOOTOUT = 0;
    lives[0] = int16_t(lives[0] - 1);
    if (countsTowardShootout) SHOOT_OUT_CNT = int16_t(SHOOT_OUT_CNT + 1);
    Go(sceneNumber);
    ShowCounters();
    return 0;
}

}  // namespace

int16_t NxtscnDied(Scene*) {
    TOTAL_DIES = int16_t(TOTAL_DIES + 1);
    SHOOTOUT_FROM_DIE = 0;
    WAS_A_SHOOTOUT = 0;
    lives[0] = int16_t(lives[0] - 1);
    ShowCounters();
    Go(PickDeathScene());
    return 0;
}

int16_t NxtscnKillInnocentMan(Scene*) { return KillInnocent(kManShotScene, true); }
int16_t NxtscnKillInnocentWoman(Scene*) { return KillInnocent(kWomanShotScene, false); }
int16_t RecthitKillInnocentMan(NZone*, ShotPos*) { return KillInnocent(kManShotScene, true); }
int16_t RecthitKillInnocentWoman(NZone*, ShotPos*) { return KillInnocent(kWomanShotScene, false); }

int16_t NxtscnKillGuide(Scene*) {
    lives[0] = int16_t(lives[0] - 1);
    ShowCounters();
    Go(kGuideShotScene);
    return 0;
}

int16_t NxtscnPickUndertaker(Scene*) {
    // Out of lives: the game-over scene, or the end of the game without one.
    if (lives[0] <= 0) {
        curScene = FindScene(NumberedSceneName(kGameOverScene), sceneList);
        return 0;
    }
    // Before the padres, and in the boarding house, play resumes where it was.
    if (GOT_TO == kBoardingHouseCheckpoint || GOT_TO == kStagecoachCheckpoint) {
        Go(GOT_TO);
        return 0;
    }
    if (WHICH_PADRE == 0) {
        WHICH_PADRE = 2;
        GOT_TO = kPadresScene;
        Go(SecondPadreScene());
        return 0;
    }
    SHOOT_OUT_CNT = int16_t(SHOOT_OUT_CNT + 1);
    if (SHOOT_OUT_CNT > kStepsBeforeShootout) {
        SHOOTOUT_FROM_DIE = 1;
        Go(PickShootout());
    } else {
        Go(GOT_TO);
    }
    return 0;
}

int16_t NxtscnChoosePadre(Scene*) {
    HAD_SKULL = 0;
    GOT_TO = kPadresScene;
    if (WHICH_PADRE == 0) {
        WHICH_PADRE = 1;
        Go(kFirstPadreScene);
    } else if (WHICH_PADRE == 1) {
        WHICH_PADRE = 2;
        Go(SecondPadreScene());
    } else {
        Go(kPadresScene);
    }
    return 0;
}

void AddCasualtyRuleScenes(std::vector<RuleScene>& scenes) {
    for (const char* item : {"NXTSCN", "RECTHIT"}) {
        scenes.push_back({item, "KILLINNOCENTMAN", NumberedSceneName(kManShotScene)});
        scenes.push_back({item, "KILLINNOCENTWOMAN", NumberedSceneName(kWomanShotScene)});
    }
    scenes.push_back({"NXTSCN", "KILLGUIDE", NumberedSceneName(kGuideShotScene)});
}
