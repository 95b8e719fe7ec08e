#include "rules/game_definition.h"

#include "base/fatal.h"
#include "rules/game1/story_ops.h"
#include "runner/runner_globals.h"
#include "runner/scene_loop.h"

namespace {

bool HasLivesLeft() { return lives[0] != 0; }

// The game variables stay as they are: the player goes on in a fresh town.
void ContinueAfterGameOver() {
    NewGameCounters();
    pendingScene = nullptr;
    curScene = PickTown();
}

void StartSceneMissing(const char* name) { FatalErrorFormat("Cannot find scene %s\n", name); }

}  // namespace

const MenuRules kMenuRules = {
    .HasLivesLeft = HasLivesLeft,
    .ContinueWithLivesLeft = nullptr,
    .ContinueAfterGameOver = ContinueAfterGameOver,
    .StartSceneMissing = StartSceneMissing,
    .cleanUpSceneLeft = true,
    .AfterLoad = nullptr,
};
