/*
 * Gives the menu this game's rules for going on with lives left and after game over.
 */
#include "rules/game_definition.h"

#include "base/fatal.h"
#include "rules/game2/game_vars.h"
#include "rules/standard_ops.h"
#include "runner/overlays.h"
#include "runner/runner_globals.h"
#include "runner/scene_loop.h"

namespace {

bool HasLivesLeft() { return lives[0] > 0; }

// Play goes on at the last checkpoint.
void ContinueAfterGameOver() {
    curScene = LAST_SCENE;
    queuedScene = nullptr;
    pendingScene = nullptr;
    NewGameCounters();
    // ShootSkull pays its bonus only while this is 0, so it can be won again.
    HAD_SKULL = 0;
    SHOOTOUT_FROM_DIE = 0;
    // Otherwise the next GuideStep would stay on the same route position instead of advancing.
    WAS_A_SHOOTOUT = 0;
}

void StartSceneMissing(const char*) {
    FatalErrorFormat("Scene Data Corrupt, please contact %s\n", kGameTexts.makerName);
}

}  // namespace

const MenuRules kMenuRules = {
    .HasLivesLeft = HasLivesLeft,
    .ContinueWithLivesLeft = ShowCounters,
    .ContinueAfterGameOver = ContinueAfterGameOver,
    .StartSceneMissing = StartSceneMissing,
    .cleanUpSceneLeft = false,
    .AfterLoad = TakeAwayStaleShootout,
};
