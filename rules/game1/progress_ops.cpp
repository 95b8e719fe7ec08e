// Marks of progress that scenes set while they play, and the shoot-through exits.
#include "rules/game1/game_vars.h"
#include "rules/game1/story_ops.h"
#include "rules/standard_ops.h"
#include "runner/runner_globals.h"

namespace {

int16_t MarkEntered(int16_t building) {
    GOT_INTO = int16_t(GOT_INTO | building);
    return 0;
}

int16_t MarkDone(int16_t stage) {
    BEEN_TO = int16_t(BEEN_TO | stage);
    return 0;
}

}  // namespace

int16_t InsopIntoStable(Scene*, uint32_t) { return MarkEntered(kIntoStable); }
int16_t InsopIntoOffice(Scene*, uint32_t) { return MarkEntered(kIntoOffice); }

int16_t InsopIntoBankShootPast(Scene* scene, uint32_t frame) {
    MarkEntered(kIntoBank);
    return InsopShootPast(scene, frame);
}

int16_t InsopDidHideout(Scene*, uint32_t) { return MarkDone(kBeenHideout); }
int16_t InsopDidSignpost(Scene*, uint32_t) { return MarkDone(kBeenSignPosts); }

int16_t InsopDrawShootout(Scene* scene, uint32_t frame) {
    MarkDone(kBeenFinalShootout);
    return InsopDoShootout(scene, frame);
}

int16_t InsopShotInto24(Scene*, uint32_t) { return 0; }

// A shot after the INSOP argument's frame leaves the scene as its end would.
int16_t InsopShotInto116(Scene* scene, uint32_t) {
    if (shotFired && uint32_t(scene->insopData.number) < curFrame) scene->nxtscn(scene);
    return 0;
}
