// Checkpoints: scenes that, while they play, note where play resumes after a death and where
// it continues after game over; the skull bonus; the attract scene and the game's end.
#include "rules/game2/game_vars.h"
#include "rules/game2/story_ops.h"
#include "rules/game2/story_tables.h"
#include "rules/game_definition.h"
#include "rules/pick_fresh.h"
#include "rules/standard_ops.h"
#include "runner/overlays.h"
#include "runner/runner_globals.h"
#include "runner/sound_cues.h"

namespace {

// The scene itself becomes the resume point after a death, `checkpoint` the place to
// continue after game over.
void NoteCheckpoint(const Scene* scene, int16_t checkpoint) {
    GOT_TO = SceneNumber(scene);
    LAST_SCENE = GoToNumber(checkpoint);
}

int16_t ShootSkull() {
    if (HAD_SKULL) return 0;
    HAD_SKULL = 1;
    PlaySkull();
    ammo[0] = 12;
    score[0] = int16_t(score[0] + 1000);
    ShowCounters();
    curScene = GoToNumber(kSkullBonusScene);
    return 0;
}

}  // namespace

int16_t InsopStagecoach(Scene* scene, uint32_t frame) {
    HAD_SKULL = 0;
    LAST_SCENE = GoToNumber(kStagecoachCheckpoint);
    return InsopPause(scene, frame);
}

int16_t InsopDifferentPadres(Scene*, uint32_t) {
    GOT_TO = kPadresScene;
    LAST_SCENE = GoToNumber(kPadresScene);
    return 0;
}

int16_t InsopDifferentPadresPause(Scene* scene, uint32_t frame) {
    InsopDifferentPadres(scene, frame);
    return InsopPause(scene, frame);
}

int16_t InsopDontPopNext(Scene*, uint32_t) {
    lastPick = 0;
    LAST_SCENE = GoToNumber(kGatlingGunScene);
    return 0;
}

int16_t InsopGetIntoRock(Scene*, uint32_t) {
    LAST_SCENE = GoToNumber(kPadresScene);
    return 0;
}

int16_t InsopBenAtCave(Scene* scene, uint32_t frame) {
    NoteCheckpoint(scene, kCaveCheckpoint);
    return InsopShootPast(scene, frame);
}

int16_t InsopSkullAtCave(Scene* scene, uint32_t) {
    NoteCheckpoint(scene, kCaveSkullCheckpoint);
    return 0;
}

int16_t InsopStartOfTrain(Scene* scene, uint32_t) {
    NoteCheckpoint(scene, kTrainCheckpoint);
    return 0;
}

int16_t InsopMission(Scene* scene, uint32_t) {
    NoteCheckpoint(scene, kMissionCheckpoint);
    return 0;
}

int16_t InsopDrawShootout(Scene* scene, uint32_t frame) {
    NoteCheckpoint(scene, kFinalShootoutCheckpoint);
    return InsopDoShootout(scene, frame);
}

int16_t InsopStartOfBoardingHouse(Scene* scene, uint32_t) {
    NoteCheckpoint(scene, kBoardingHouseCheckpoint);
    return 0;
}

int16_t InsopDontContinue(Scene* scene, uint32_t) { return NxtscnCallAttract(scene); }

int16_t NxtscnShootSkull(Scene*) { return ShootSkull(); }
int16_t RecthitShootSkull(NZone*, ShotPos*) { return ShootSkull(); }

int16_t NxtscnCallAttract(Scene*) {
    ResetGameVars();
    curScene = GoToNumber(kAttractScene);
    return 0;
}

int16_t NxtscnPlayerWon(Scene*) {
    curScene = GoToNumber(kAttractScene);
    return 0;
}

// The scene plays again and again until the menu is used.
int16_t NxtscnGameOver(Scene*) { return 0; }
