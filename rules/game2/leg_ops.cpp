// Random legs: a run of scenes drawn from a table without repeats, whose length grows with
// the difficulty. A leg's first op starts it afresh; its next op follows every scene.
#include "machine/libc/rand.h"
#include "rules/game2/game_vars.h"
#include "rules/game2/story_ops.h"
#include "rules/game2/story_tables.h"
#include "rules/pick_fresh.h"
#include "runner/runner_globals.h"

namespace {

void GoFresh(const SceneTable& table) {
    curScene = GoToNumber(SceneAt(table, PickFresh(table.count, &legBits)));
}

int16_t StartLeg(const SceneTable& table) {
    legCount = 0;
    legBits = 0;
    GoFresh(table);
    return 0;
}

// Counts the scene just played; true while the leg has more to show.
bool LegGoesOn(int32_t extra) {
    legCount = int16_t(legCount + 1);
    return legCount < 2 * DIFFICULTY + extra;
}


}  // namespace

int16_t NxtscnInitRandomVillage(Scene*) {
    SHOOTOUT_FROM_DIE = 0;
    return StartLeg(kVillageScenes);
}

int16_t NxtscnPickVillageScenes(Scene*) {
    if (LegGoesOn(3)) {
        GoFresh(kVillageScenes);
    } else {
        curScene = GoToNumber(kVillageEnd);
    }
    return 0;
}

int16_t NxtscnInitRandomCowboys(Scene*) { return StartLeg(kCowboyScenes); }

int16_t NxtscnToCowboyScenes(Scene* scene) {
    if (!LegGoesOn(5)) return NxtscnFinishGenericScene(scene);
    GoFresh(kCowboyScenes);
    return 0;
}

int16_t NxtscnInitRandomFarmyard(Scene*) { return StartLeg(kFarmyardScenes); }

int16_t NxtscnToFarmyardScenes(Scene* scene) {
    if (!LegGoesOn(3)) return NxtscnFinishGenericScene(scene);
    GoFresh(kFarmyardScenes);
    return 0;
}

int16_t NxtscnInitRandomCave(Scene*) { return StartLeg(kCaveScenes); }

int16_t NxtscnToCaveScenes(Scene*) {
    if (LegGoesOn(6)) {
        GoFresh(kCaveScenes);
    } else {
        GOT_TO = kCaveSkullCheckpoint;
        curScene = GoToNumber(kCaveSkullCheckpoint);
    }
    return 0;
}

int16_t NxtscnPickSkullAtCave(Scene*) {
    curScene = GoToNumber(SceneAt(kCaveSkullScenes, machine::Rand() % kCaveSkullScenes.count));
    return 0;
}
