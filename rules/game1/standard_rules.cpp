#include "rules/game_definition.h"

#include "rules/game1/game_vars.h"
#include "rules/game1/story_ops.h"
#include "runner/runner_globals.h"
#include "script/op_table.h"

namespace {

// Past this much progress the gun holds a full belt.
constexpr int16_t kVeteranProgress = 15;

// "scene28" stands for a return to town: the town decides which of its scenes plays.
Scene* TownFor(const Scene* scene) {
    if (!scene || !NamesMatch(scene->name, "scene28")) return nullptr;
    return PickTown();
}

int16_t FullLoad() { return BEEN_TO < kVeteranProgress ? 6 : 12; }

void SkullPrize(int16_t player) { ammo[player] = BEEN_TO < kVeteranProgress ? 9 : 12; }

}  // namespace

const StandardRules kStandardRules = {
    .TownFor = TownFor,
    .shootPastNeedsLives = false,
    .shootPastOpensAsPending = true,
    .shootoutOpenFlags = 3,
    .drawShootoutOpenFlags = 0,
    .emptyGunBeforeDraw = false,
    .notesHolsterShown = false,
    .shootoutX = 64,
    .shootoutY = 176,
    .FullLoad = FullLoad,
    .SkullPrize = SkullPrize,
};
