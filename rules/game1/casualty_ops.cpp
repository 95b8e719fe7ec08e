// Lives lost: the player shot, or an innocent shot by the player.
#include "movie/playback_clock.h"
#include "rules/game1/game_vars.h"
#include "rules/game1/numbered_scenes.h"
#include "rules/game1/story_ops.h"
#include "rules/scene_by_name.h"
#include "runner/overlays.h"
#include "runner/runner_globals.h"
#include "script/op_table.h"

namespace {

// An innocent shot costs a life and sends the player back to town, or after the last life
// to the game-over scene. The first victim of each kind has a scene of its own.
int16_t KillInnocent(int firstVictimScene) {
    lives[curPlayer] = int16_t(lives[curPlayer] - 1);
    if (lives[curPlayer] > 0) {
        queuedScene = PickTown();
    } else {
        lives[curPlayer] = 0;
        queuedScene = SceneOrNone("scene212");
    }
    ShowCounters();
    BAD_MEN_BITS = 0;
    BAD_MEN = 0;
    int16_t killedBefore = PEOPLE_KILLED;
    PEOPLE_KILLED = int16_t(killedBefore + 1);
    int number = firstVictimScene;
    if (killedBefore != 0) number = (killedBefore + 1) % 2 == 0 ? 156 : 157;
    curScene = NumberedSceneOrDie(number, "scene_nxtscn_killman can't find scene\n");
    return 0;
}

constexpr int kManShotScene = 155;
constexpr int kWomanShotScene = 154;

}  // namespace

int16_t RecthitKillMan(NZone*, ShotPos*) { return KillInnocent(kManShotScene); }
int16_t RecthitKillWoman(NZone*, ShotPos*) { return KillInnocent(kWomanShotScene); }
int16_t NxtscnKillMan(Scene*) { return KillInnocent(kManShotScene); }
int16_t NxtscnKillWoman(Scene*) { return KillInnocent(kWomanShotScene); }

int16_t NxtscnDied(Scene* scene) {
    const int16_t player = curPlayer;
    HAD_SKULL = 0;
    BAD_MEN_BITS = 0;
    BAD_MEN = 0;
    GOT_CLUE = 0;
    HAD_LANTERN = 0;
    lives[player] = int16_t(lives[player] - 1);
    if (lives[player] > 0) {
        // The player resumes where the scene would have led; a scene without a NEXT leaves
        // nothing to resume, and the death scene's own successor follows.
        Scene* next = scene->next;
        pendingScene = next && NamesMatch(next->name, "scene28") ? PickTown() : next;
    } else {
        lives[0] = 0;
        lives[1] = 0;
        queuedScene = SceneOrNone("scene255");
    }
    DieScene(player);
    return 0;
}

void DieScene(int16_t player) {
    ShowCounters();
    int number;
    switch (lives[player]) {
        case 2: number = 150; break;
        case 1: number = 152; break;
        case 0: number = 153; break;
        default: number = (MovieClock() & 1) ? 149 : 148; break;
    }
    curScene = NumberedSceneOrDie(number, "die failed to find next scene\n");
}
