// The town: which town scene plays, and the four buildings chosen from it and finished.
#include "rules/game1/game_vars.h"
#include "rules/game1/numbered_scenes.h"
#include "rules/game1/story_ops.h"
#include "rules/scene_by_name.h"
#include "runner/runner_globals.h"

namespace {

constexpr int16_t kShootoutEvery = 5;
constexpr int16_t kLastShootoutCount = 15;  // scene109; the next round starts at scene107
constexpr int kFirstShootoutScene = 106;    // + count / 5
constexpr int kFirstTownScene = 29;         // + BEEN_TO, one per set of finished buildings
constexpr int16_t kAllBuildings = kBeenSaloon | kBeenStable | kBeenBank | kBeenOffice;

// The town scenes of the stages past the buildings, latest first.
struct StageTown {
    int16_t stage;  // of BEEN_TO
    const char* scene;
};
const StageTown kStageTowns[] = {
    {kBeenFinalShootout, "scene250"}, {kBeenHideout, "scene76"}, {kBeenSignPosts, "scene214"}};
const char kFirstTown[] = "scene28";
const char kAllBuildingsTown[] = "scene186";

// The town scene for the progress made, by the latest stage reached.
const char* TownSceneName() {
    if (BEEN_TO == 0) return kFirstTown;
    for (const StageTown& town : kStageTowns)
        if (BEEN_TO & town.stage) return town.scene;
    if (BEEN_TO < kAllBuildings) return NumberedSceneName(BEEN_TO + kFirstTownScene);
    return kAllBuildingsTown;
}

// A building finished: back to town.
int16_t Finish(int16_t building) {
    BEEN_TO = int16_t(BEEN_TO | building);
    curScene = PickTown();
    return 0;
}

const char kMenuSelectMissing[] = "Couldn't find scene in rect_menuselect\n";

// The office, entered before: the saloon's state decides where its film starts.
// The office's film after the saloon is done, and before.
const char kOfficeAfterSaloon[] = "scene118";
const char kOfficeBeforeSaloon[] = "scene119";
const char kStableAgain[] = "scene130";
const char kSaloonAgain[] = "scene69b";

void OfficeAgain() {
    curScene = SceneOrDie((BEEN_TO & kBeenSaloon) ? kOfficeAfterSaloon : kOfficeBeforeSaloon,
                          kMenuSelectMissing);
}

void StableAgain() { curScene = SceneOrDie(kStableAgain, kMenuSelectMissing); }

// The bank, entered before: straight into its robbers.
void BankAgain() {
    sceneEntryFlags = 3;
    NxtscnBank(playingScene);
}

void SaloonAgain() {
    sceneEntryFlags = 3;
    curScene = SceneOrDie(kSaloonAgain, kMenuSelectMissing);
}

struct Building {
    int16_t bit;           // of BEEN_TO (finished) and GOT_INTO (entered)
    const char* approach;  // the first visit
    void (*EnterAgain)();  // a later visit skips the approach
};

// The town picture's quadrants; x = 184 lies in the right half, y = 87 in the upper one.
constexpr int16_t kRightHalfX = 184;
constexpr int16_t kUpperHalfLastY = 87;
const Building kStable = {kBeenStable, "scene122", StableAgain};
const Building kOffice = {kBeenOffice, "scene114", OfficeAgain};
const Building kBank = {kBeenBank, "scene45", BankAgain};
const Building kSaloon = {kBeenSaloon, "scene67", SaloonAgain};
const Building* const kBuildings[] = {&kStable, &kOffice, &kBank, &kSaloon};
const char kSaloonEntered[] = "scene69";

const Building& BuildingAt(const ShotPos& shot) {
    bool upper = shot.y <= kUpperHalfLastY;
    if (shot.x < kRightHalfX) return upper ? kStable : kOffice;
    return upper ? kSaloon : kBank;
}

}  // namespace

Scene* PickTown() {
    HAD_SKULL = 0;
    MAP_POS = 0;
    BAD_MEN_BITS = 0;
    SHOOT_OUT_COUNT = int16_t(SHOOT_OUT_COUNT + 1);
    const char* name;
    if (SHOOT_OUT_COUNT % kShootoutEvery == 0) {
        if (SHOOT_OUT_COUNT > kLastShootoutCount || SHOOT_OUT_COUNT <= 0)
            SHOOT_OUT_COUNT = kShootoutEvery;
        name = NumberedSceneName(SHOOT_OUT_COUNT / kShootoutEvery + kFirstShootoutScene);
    } else {
        name = TownSceneName();
    }
    return SceneOrDie(name, "pick_town couldn't find scene\n");
}

int16_t RecthitMenuSelect(NZone*, ShotPos* shot) {
    const Building& building = BuildingAt(*shot);
    if (BEEN_TO & building.bit) return 0;
    if (GOT_INTO & building.bit) {
        building.EnterAgain();
    } else {
        curScene = SceneOrDie(building.approach, kMenuSelectMissing);
    }
    return 0;
}

int16_t NxtscnAutoSelect(Scene*) {
    const char* name = kAllBuildingsTown;
    if (!(BEEN_TO & kBeenStable)) {
        name = kStable.approach;
    } else if (!(BEEN_TO & kBeenOffice)) {
        name = kOffice.approach;
    } else if (!(BEEN_TO & kBeenSaloon)) {
        name = (GOT_INTO & kIntoSaloon) ? kSaloonEntered : kSaloon.approach;
    } else if (!(BEEN_TO & kBeenBank)) {
        name = kBank.approach;
    }
    curScene = SceneOrDie(name, "scene_nxtscn_autosel couldn't find scene\n");
    return 0;
}

int16_t NxtscnFinishSaloon(Scene*) { return Finish(kBeenSaloon); }
int16_t NxtscnFinishStable(Scene*) { return Finish(kBeenStable); }
int16_t NxtscnFinishBank(Scene*) { return Finish(kBeenBank); }
int16_t NxtscnFinishOffice(Scene*) { return Finish(kBeenOffice); }

int16_t NxtscnPickSaloon(Scene*) {
    curScene = SceneOrDie((BEEN_TO & kBeenSaloon) ? kOfficeAfterSaloon : kOfficeBeforeSaloon,
                          "scene_nxtscn_picsaloon couldn't find scene\n");
    return 0;
}

void AddTownRuleScenes(std::vector<RuleScene>& scenes) {
    // Every op that finishes a building or costs a life for an innocent goes back to town.
    const std::pair<const char*, const char*> kBackToTown[] = {
        {"NXTSCN", "FINSALOON"}, {"NXTSCN", "FINOFFICE"}, {"NXTSCN", "FINSTABLE"},
        {"NXTSCN", "FINBANK"},   {"NXTSCN", "KILLMAN"},   {"NXTSCN", "KILLWOMAN"},
        {"RECTHIT", "KILLMAN"},  {"RECTHIT", "KILLWOMAN"}};
    for (const auto& [item, op] : kBackToTown) {
        scenes.push_back({item, op, kFirstTown});
        for (const StageTown& town : kStageTowns) scenes.push_back({item, op, town.scene});
        for (int16_t been = 1; been < kAllBuildings; ++been)
            scenes.push_back({item, op, NumberedSceneName(been + kFirstTownScene)});
        scenes.push_back({item, op, kAllBuildingsTown});
        for (int16_t count = kShootoutEvery; count <= kLastShootoutCount; count += kShootoutEvery)
            scenes.push_back(
                {item, op, NumberedSceneName(count / kShootoutEvery + kFirstShootoutScene)});
    }
    for (const Building* building : kBuildings) {
        scenes.push_back({"RECTHIT", "MENUSELECT", building->approach});
        scenes.push_back({"NXTSCN", "AUTOSEL", building->approach});
    }
    for (const char* again : {kOfficeAfterSaloon, kOfficeBeforeSaloon, kStableAgain, kSaloonAgain})
        scenes.push_back({"RECTHIT", "MENUSELECT", again});
    for (const char* office : {kOfficeAfterSaloon, kOfficeBeforeSaloon})
        scenes.push_back({"NXTSCN", "PICSALOON", office});
    scenes.push_back({"NXTSCN", "AUTOSEL", kSaloonEntered});
    scenes.push_back({"NXTSCN", "AUTOSEL", kAllBuildingsTown});
}
