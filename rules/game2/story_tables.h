// The second game's scene-number tables: the guides' routes, the random legs, the gatling
// gun, the death scenes and the shoot-outs.
#pragma once
#include <cstddef>
#include <cstdint>

// The number no scene has: a route's end, and what a read outside a table gives, so that
// it ends the game as a missing scene does instead of reading on.
constexpr int16_t kNoSceneNumber = -1;

// Scene numbers fit the three digits that an 8.3 scene name has room for.
constexpr int16_t kHighestSceneNumber = 999;

// A constant table of scene numbers.
struct SceneTable {
    const int16_t* entries;
    int16_t count;
};
// The entry at `index`, or kNoSceneNumber outside the table.
int16_t SceneAt(const SceneTable& table, int32_t index);

struct Guide {
    int16_t id;          // value of THIS_GUIDE
    int16_t* position;   // route position: SB_GOT_TO, BB_GOT_TO or TP_GOT_TO
    SceneTable route;    // ends with kNoSceneNumber
    int16_t doneBit;     // of DONE_GUIDE
    SceneTable clues;    // the gatling gun clue scenes, by WHICH_GATLINGUN
};
constexpr int16_t kGuideCount = 3;
// Entries of every guide's route (its end included), and of every guide's clue scenes: one
// for each value of WHICH_GATLINGUN.
constexpr int16_t kRouteLength = 14;
constexpr int16_t kGatlingGunClues = 3;
extern const Guide kGuides[kGuideCount];  // by THIS_GUIDE

// THIS_GUIDE 0 is Beaver, 1 Bonnie, any other value the Professor.
const Guide& CurrentGuide();
// The scene number at the guide's route position.
int16_t RouteScene(const Guide& guide);

// Route positions with a meaning of their own.
constexpr int16_t kAfterCluePosition = 6;
constexpr int16_t kCavePosition = 12;
constexpr int16_t kWrongCluePosition = 5;  // the next step plays entry 6 again
// Counted route steps and deaths before a shoot-out comes in between.
constexpr int16_t kStepsBeforeShootout = 3;
// The padres' scene: where the guides set out from.
constexpr int16_t kPadresScene = 50;
// Scenes the rules go to by number.
constexpr int16_t kAttractScene = 1;
constexpr int16_t kFirstPadreScene = 45;
constexpr int16_t kVillageEnd = 100;
constexpr int16_t kGatlingGunEnd = 139;
constexpr int16_t kGuideShotScene = 160;
constexpr int16_t kWellDoneScene = 290;
constexpr int16_t kBadlyDoneScene = 291;
constexpr int16_t kSkullBonusScene = 293;
constexpr int16_t kGameOverScene = 311;
// Checkpoints: where play continues after game over, and where a death resumes.
constexpr int16_t kStagecoachCheckpoint = 34;
constexpr int16_t kCaveCheckpoint = 227;
constexpr int16_t kCaveSkullCheckpoint = 238;  // also where the cave's leg ends
constexpr int16_t kTrainCheckpoint = 244;
constexpr int16_t kMissionCheckpoint = 254;
constexpr int16_t kFinalShootoutCheckpoint = 287;
constexpr int16_t kBoardingHouseCheckpoint = 295;
// Route entries with a meaning of their own.
constexpr int16_t kGatlingGunScene = 135;
constexpr int16_t kFarmyardScene = 220;

extern const SceneTable kVillageScenes;
extern const SceneTable kCowboyScenes;
extern const SceneTable kFarmyardScenes;
extern const SceneTable kCaveScenes;
extern const SceneTable kGatlingGunScenes;
extern const SceneTable kDeathScenes;
// The padres' second scene, drawn by the clock's lowest bit; the cave's skull scenes.
extern const SceneTable kSecondPadreScenes;
extern const SceneTable kCaveSkullScenes;
// The death scenes that tell how few lives are left, by the lives left (0 to 2).
extern const SceneTable kFewLivesDeaths;
// The shoot-outs at difficulty 1, and at 2 or 3.
extern const SceneTable kEasyShootouts;
extern const SceneTable kShootouts;
// Entries of the longer shoot-out table: LAST_SHOOT_OUT is below it, or -1.
constexpr int16_t kMostShootouts = 6;
