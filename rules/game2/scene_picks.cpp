// Random picks among the shoot-out and death scenes.
#include "machine/libc/rand.h"
#include "rules/game2/game_vars.h"
#include "rules/game2/story_ops.h"
#include "rules/game2/story_tables.h"
#include "rules/pick_fresh.h"
#include "runner/overlays.h"
#include "runner/runner_globals.h"

namespace {

// In this mode every death draws from the death-scene table.
constexpr int16_t kAlwaysDrawDeaths = 3;

// The lives the death scene is chosen by. The game has one player: the runner plays one,
// and only the first entry of the lives is kept (a new game sets PLAYERS to 1; other values
// come only from a hand-made saved game). So every mode but kAlwaysDrawDeaths reads the
// first player's lives; the second entry would read as a player already out of lives.
int16_t LivesOfDyingPlayer() { return lives[0]; }

}  // namespace

int16_t PickShootout() {
    SHOOT_OUT_CNT = 0;
    WAS_A_SHOOTOUT = 1;
    // The previous shoot-out is not repeated at once, even when the set starts over.
    lastPick = LAST_SHOOT_OUT;
    const SceneTable& table = DIFFICULTY == 1 ? kEasyShootouts : kShootouts;
    int16_t index = PickFresh(table.count, &SHOOT_OUT_BITS);
    LAST_SHOOT_OUT = index;
    return SceneAt(table, index);
}

int16_t PickDeathScene() {
    ShowCounters();
    if (PLAYERS == kAlwaysDrawDeaths)
        return SceneAt(kDeathScenes, PickFresh(kDeathScenes.count, &deathBits));
    const int16_t left = LivesOfDyingPlayer();
    // Four deaths in ten, with few lives left, show a scene that tells how few.
    if (machine::Rand() % 10 < 4 && left < 3) return SceneAt(kFewLivesDeaths, left > 0 ? left : 0);
    if (left <= 0) return SceneAt(kFewLivesDeaths, 0);
    return SceneAt(kDeathScenes, PickFresh(kDeathScenes.count, &deathBits));
}
