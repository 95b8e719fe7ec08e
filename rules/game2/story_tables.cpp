/*
 * Holds the scene numbers the story draws from and the record of each guide. The arrays are
 * private to this file; other code sees them as SceneTable values, which carry their length, and
 * reads them through SceneAt. A guide's record points at the variable with its route position, so
 * RouteScene follows that variable as it changes.
 */
#include "rules/game2/story_tables.h"

#include <iterator>

#include "rules/game2/game_vars.h"

namespace {

// Takes the length from the array's type, so the count cannot drift from the entries.
template <size_t N>
constexpr SceneTable Table(const int16_t (&entries)[N]) {
    return {entries, int16_t(N)};
}

// The closing -1 counts as an entry: positions 0 to 12 are scenes and 13 is the end. Position 12
// is 227 in all three routes, which is kCavePosition.
const int16_t kBeaverRoute[] = {74, 80, 184, 85, 87, 102, 190, 148, 135, 147, 205, 149, 227, -1};
const int16_t kBonnieRoute[] = {51, 57, 180, 65, 67, 70, 162, 141, 135, 143, 205, 142, 227, -1};
const int16_t kProfessorRoute[] = {106, 195, 118, 129, 173, 131, 220,
                                   146, 135, 144, 205, 145, 227, -1};
const int16_t kBeaverClues[] = {103, 104, 105};
const int16_t kBonnieClues[] = {71, 73, 72};
const int16_t kProfessorClues[] = {132, 133, 134};

const int16_t kVillage[] = {88, 90, 92, 94, 96, 98};
const int16_t kCowboys[] = {205, 207, 210, 212, 214, 216, 218};
const int16_t kFarmyard[] = {220, 222, 297, 225};
const int16_t kCave[] = {228, 230, 232, 234, 236};
const int16_t kGatlingGun[] = {135, 136, 137};
const int16_t kDeath[] = {150, 151, 152, 155, 159, 161};
// The order matters, as the index is the lives left: 0 gives 154, 1 gives 158 and 2 gives 157.
const int16_t kFewLives[] = {154, 158, 157};
const int16_t kSecondPadres[] = {49, 47};
const int16_t kCaveSkulls[] = {239, 240, 242};
// Picks are remembered by index, not by scene: index 4 is 203 here but 201 in the longer table.
const int16_t kEasyShootoutScenes[] = {171, 188, 197, 199, 203};
const int16_t kShootoutScenes[] = {171, 188, 197, 199, 201, 203};

static_assert(std::size(kBeaverRoute) == kRouteLength &&
              std::size(kBonnieRoute) == kRouteLength &&
              std::size(kProfessorRoute) == kRouteLength);
static_assert(std::size(kBeaverClues) == kGatlingGunClues &&
              std::size(kBonnieClues) == kGatlingGunClues &&
              std::size(kProfessorClues) == kGatlingGunClues);
// Keeps the last pick within the range that kStateTable accepts for LAST_SHOOT_OUT, -1 to 5.
static_assert(std::size(kShootoutScenes) == kMostShootouts &&
              std::size(kEasyShootoutScenes) <= kMostShootouts);

}  // namespace

int16_t SceneAt(const SceneTable& table, int32_t index) {
    if (index < 0 || index >= table.count) return kNoSceneNumber;
    return table.entries[index];
}

// Each guide must stand at the index equal to its id, since CurrentGuide indexes by id.
const Guide kGuides[kGuideCount] = {
    {kGuideBeaver, &SB_GOT_TO, Table(kBeaverRoute), kDoneBeaver, Table(kBeaverClues)},
    {kGuideBonnie, &BB_GOT_TO, Table(kBonnieRoute), kDoneBonnie, Table(kBonnieClues)},
    {kGuideProfessor, &TP_GOT_TO, Table(kProfessorRoute), kDoneProfessor,
     Table(kProfessorClues)},
};

// Compares instead of indexing with THIS_GUIDE, so a value outside the table still gives a valid
// guide.
const Guide& CurrentGuide() {
    if (THIS_GUIDE == kGuideBeaver) return kGuides[kGuideBeaver];
    if (THIS_GUIDE == kGuideBonnie) return kGuides[kGuideBonnie];
    return kGuides[kGuideProfessor];
}

// With SB_GOT_TO at 3, Beaver's route gives 85; at 13 or beyond it gives kNoSceneNumber.
int16_t RouteScene(const Guide& guide) { return SceneAt(guide.route, *guide.position); }

const SceneTable kVillageScenes = Table(kVillage);
const SceneTable kCowboyScenes = Table(kCowboys);
const SceneTable kFarmyardScenes = Table(kFarmyard);
const SceneTable kCaveScenes = Table(kCave);
const SceneTable kGatlingGunScenes = Table(kGatlingGun);
const SceneTable kDeathScenes = Table(kDeath);
const SceneTable kFewLivesDeaths = Table(kFewLives);
const SceneTable kSecondPadreScenes = Table(kSecondPadres);
const SceneTable kCaveSkullScenes = Table(kCaveSkulls);
const SceneTable kEasyShootouts = Table(kEasyShootoutScenes);
const SceneTable kShootouts = Table(kShootoutScenes);
