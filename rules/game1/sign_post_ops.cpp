// The ride from the mine to the hideout past the map's sign posts, and the hideout's two
// approaches.
#include "rules/game1/game_vars.h"
#include "rules/game1/numbered_scenes.h"
#include "rules/game1/story_ops.h"
#include "rules/scene_by_name.h"
#include "runner/runner_globals.h"

namespace {

constexpr int kFirstSignPostScene = 187;  // + MAP_POS: sign posts 1 and 2
const char kPastTheSignPosts[] = "scene210";
const char kHideoutFront[] = "scene214";
const char kHideoutRear[] = "scene211";
// By sign post: the ride on along the right way, and the wrong way.
const int16_t kRideOnScenes[kSignPosts] = {208, 228, 243};
const int16_t kWrongWayScenes[kSignPosts] = {192, 193, 192};

constexpr int32_t kLeft = 1;
constexpr int32_t kRight = -1;
constexpr int32_t kEitherWay = 0;

bool IsSignPost(int16_t post) { return post >= 0 && post < kSignPosts; }

// The way shot at the current sign post. The scene file offers the sign post ops only at a
// sign post; past the last one (or before the first, in a hand-made saved game) there is no
// way to get wrong, and the ride goes on as PickSign leads.
Scene* ShootWay(int32_t way) {
    const int16_t post = MAP_POS;
    if (!IsSignPost(post)) return PickSign();
    const int32_t mapWay = MAP[post];
    if (mapWay != way && mapWay != kEitherWay)
        return NumberedSceneOrDie(kWrongWayScenes[post], "map_right can't find a scene\n");
    // Ridden further before: on to the next sign post at once.
    if (post < MAX_MAP_POS) return PickSign();
    return NumberedSceneOrDie(kRideOnScenes[post], "map_right can't find a scene\n");
}

}  // namespace

Scene* PickSign() {
    MAP_POS = int16_t(MAP_POS + 1);
    if (MAX_MAP_POS < MAP_POS) MAX_MAP_POS = MAP_POS;
    if (IsSignPost(MAP_POS) && MAP[MAP_POS] != kEitherWay)
        return NumberedSceneOrDie(kFirstSignPostScene + MAP_POS, "pick_sign can't find a scene\n");
    return SceneOrDie(kPastTheSignPosts, "pick_sign can't find a scene\n");
}

Scene* SignRight() { return ShootWay(kRight); }
Scene* SignLeft() { return ShootWay(kLeft); }

int16_t NxtscnPickSign(Scene*) {
    curScene = PickSign();
    return 0;
}

int16_t RecthitShotHideout(NZone*, ShotPos*) {
    curScene = PickSign();
    return 0;
}

int16_t RecthitShotRight(NZone*, ShotPos*) {
    curScene = SignRight();
    return 0;
}

int16_t RecthitShotLeft(NZone*, ShotPos*) {
    curScene = SignLeft();
    return 0;
}

int16_t RecthitHideFront(NZone*, ShotPos*) {
    curScene = SceneOrDie(HIDE_OUT_FRONT ? kHideoutFront : kHideoutRear,
                          "scene_nxtscn_hidefront can't find scene\n");
    return 0;
}

int16_t RecthitHideRear(NZone*, ShotPos*) {
    curScene = SceneOrDie(HIDE_OUT_FRONT ? kHideoutRear : kHideoutFront,
                          "scene_nxtscn_hiderear can't find scene\n");
    return 0;
}

void AddSignPostRuleScenes(std::vector<RuleScene>& scenes) {
    // Every way on from a sign post passes PickSign.
    const std::pair<const char*, const char*> kOnwards[] = {
        {"NXTSCN", "PICKSIGN"}, {"RECTHIT", "SHOTHIDEOUT"}, {"RECTHIT", "SHOTRIGHT"},
        {"RECTHIT", "SHOTLEFT"}};
    for (const auto& [item, op] : kOnwards) {
        for (int16_t post = 1; post < kSignPosts; ++post)
            scenes.push_back({item, op, NumberedSceneName(kFirstSignPostScene + post)});
        scenes.push_back({item, op, kPastTheSignPosts});
    }
    for (const char* op : {"SHOTRIGHT", "SHOTLEFT"}) {
        for (int16_t post = 0; post < kSignPosts; ++post) {
            scenes.push_back({"RECTHIT", op, NumberedSceneName(kRideOnScenes[post])});
            scenes.push_back({"RECTHIT", op, NumberedSceneName(kWrongWayScenes[post])});
        }
    }
    for (const char* op : {"HIDEFRONT", "HIDEREAR"}) {
        scenes.push_back({"RECTHIT", op, kHideoutFront});
        scenes.push_back({"RECTHIT", op, kHideoutRear});
    }
}
