// The prospector and his mine: saving him tells which mine item holds the clue; the clue and
// the lantern together give the map to the hideout.
#include "movie/playback_clock.h"
#include "rules/game1/game_vars.h"
#include "rules/game1/numbered_scenes.h"
#include "rules/game1/story_ops.h"
#include "rules/scene_by_name.h"
#include "runner/runner_globals.h"

namespace {

constexpr int kFirstClueScene = 160;
constexpr int kClueScenes = kMineItems;  // scene160 to scene162, one per item

// The ways of a map: 1 left, -1 right, 0 either way and no further sign post.
struct MineMap {
    const char* scene;
    int32_t ways[kSignPosts];
};

const MineMap kMineMaps[] = {
    {"scene164", {1, 1, 0}},   {"scene165", {1, -1, 0}},  {"scene166", {-1, 1, 1}},
    {"scene167", {-1, 1, -1}}, {"scene168", {-1, -1, 1}}, {"scene169", {-1, -1, -1}},
};
constexpr uint32_t kMineMapCount = sizeof kMineMaps / sizeof kMineMaps[0];

// Leads into the scene of a stage only while that stage is not done.
int16_t EnterUnlessDone(const NZone* rect, int16_t stage) {
    if (!(BEEN_TO & stage)) curScene = rect->scene;
    return 0;
}

// An item of the mine: the one that holds the clue gives the map once the lantern is lit;
// any other lets the film go on.
int16_t ShootItem(int32_t item) {
    if (PRO_CLUE != item) {
        pauseTime = 0;
    } else if (HAD_LANTERN) {
        curScene = PickMap();
    } else {
        GOT_CLUE = 1;
    }
    return 0;
}

}  // namespace

int16_t NxtscnSaveProspector(Scene*) {
    uint32_t clock = MovieClock();
    PRO_CLUE = int32_t(clock % kClueScenes);
    BEEN_TO = int16_t(BEEN_TO | kBeenProspectorSaved);
    curScene = NumberedSceneOrDie(kFirstClueScene + int(clock % kClueScenes),
                                  "scene_nxtscn_savprosp can't find scene\n");
    return 0;
}

int16_t RecthitProspSign(NZone* rect, ShotPos*) {
    return EnterUnlessDone(rect, kBeenProspectorSaved);
}
int16_t RecthitMineSign(NZone* rect, ShotPos*) { return EnterUnlessDone(rect, kBeenMineMap); }

// Which item holds the clue follows the prospector's clue scenes' order.
int16_t RecthitMineItem1(NZone*, ShotPos*) { return ShootItem(0); }
int16_t RecthitMineItem2(NZone*, ShotPos*) { return ShootItem(2); }
int16_t RecthitMineItem3(NZone*, ShotPos*) { return ShootItem(1); }

int16_t RecthitMineLantern(NZone*, ShotPos*) {
    HAD_LANTERN = 1;
    if (GOT_CLUE) curScene = PickMap();
    return 0;
}

Scene* PickMap() {
    BEEN_TO = int16_t(BEEN_TO | kBeenMineMap);
    const MineMap& map = kMineMaps[MovieClock() % kMineMapCount];
    for (int post = 0; post < kSignPosts; ++post) MAP[post] = map.ways[post];
    return SceneOrDie(map.scene, "pick_map can't find a scene\n");
}

void AddMineRuleScenes(std::vector<RuleScene>& scenes) {
    for (int clue = 0; clue < kClueScenes; ++clue)
        scenes.push_back({"NXTSCN", "SAVPROSP", NumberedSceneName(kFirstClueScene + clue)});
    // The clue and the lantern together pick the map, whichever is shot last.
    for (const char* op : {"MINELANTERN", "MINEITEM1", "MINEITEM2", "MINEITEM3"})
        for (const MineMap& map : kMineMaps) scenes.push_back({"RECTHIT", op, map.scene});
}
