// Lives lost: the player shot, or an innocent shot by the player.
#include <string_view>

#include "movie/playback_clock.h"
#include "rules/game1/game_vars.h"
#include "rules/game1/numbered_scenes.h"
#include "rules/game1/story_ops.h"
#include "rules/scene_by_name.h"
#include "runner/overlays.h"
#include "runner/runner_globals.h"
#include "script/op_table.h"

namespace {

constexpr int kManShotScene = 155;
constexpr int kWomanShotScene = 154;
// Later victims alternate between two scenes, by the count of those shot before.
constexpr int kLaterVictimScenes[2] = {156, 157};
const char kInnocentsGameOver[] = "scene212";
const char kDeathsGameOver[] = "scene255";

// The death scene by the lives left; with more than two, a draw between the last two.
constexpr int kDeathScenes[] = {153, 152, 150, 148, 149};
constexpr int kLivesWithOwnScene = 2;

// An innocent shot costs a life and sends the player back to town, or after the last life
// to the game-over scene. The first victim of each kind has a scene of its own.
int16_t KillInnocent(int firstVictimScene) {
    lives[curPlayer] = int16_t(lives[curPlayer] - 1);
    if (lives[curPlayer] > 0) {
        queuedScene = PickTown();
    } else {
        lives[curPlayer] = 0;
        queuedScene = SceneOrNone(kInnocentsGameOver);
    }
    ShowCounters();
    BAD_MEN_BITS = 0;
    BAD_MEN = 0;
    int16_t killedBefore = PEOPLE_KILLED;
    PEOPLE_KILLED = int16_t(killedBefore + 1);
    int number = firstVictimScene;
    if (killedBefore != 0) number = kLaterVictimScenes[(killedBefore + 1) % 2 == 0 ? 0 : 1];
    curScene = NumberedSceneOrDie(number, "scene_nxtscn_killman can't find scene\n");
    return 0;
}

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
        queuedScene = SceneOrNone(kDeathsGameOver);
    }
    DieScene(player);
    return 0;
}

void DieScene(int16_t player) {
    ShowCounters();
    int16_t left = lives[player];
    bool ownScene = left >= 0 && left <= kLivesWithOwnScene;
    int index = ownScene ? left : kLivesWithOwnScene + 1 + int(MovieClock() & 1);
    curScene = NumberedSceneOrDie(kDeathScenes[index], "die failed to find next scene\n");
}

void AddCasualtyRuleScenes(std::vector<RuleScene>& scenes) {
    const std::pair<const char*, const char*> kInnocentOps[] = {
        {"RECTHIT", "KILLMAN"}, {"RECTHIT", "KILLWOMAN"},
        {"NXTSCN", "KILLMAN"},  {"NXTSCN", "KILLWOMAN"}};
    for (const auto& [item, op] : kInnocentOps) {
        bool man = std::string_view(op) == "KILLMAN";
        scenes.push_back({item, op, NumberedSceneName(man ? kManShotScene : kWomanShotScene)});
        for (int number : kLaterVictimScenes)
            scenes.push_back({item, op, NumberedSceneName(number)});
    }
    // The draw for more than two lives left comes only after a death from a loaded game of
    // more lives than a new game has.
    for (int left = 0; left <= kLivesWithOwnScene; ++left)
        scenes.push_back({"NXTSCN", "DIED", NumberedSceneName(kDeathScenes[left])});
    // The game-over scenes may be missing: the game then ends.
    scenes.push_back({"NXTSCN", "DIED", kDeathsGameOver, false});
    for (const auto& [item, op] : kInnocentOps)
        scenes.push_back({item, op, kInnocentsGameOver, false});
}
