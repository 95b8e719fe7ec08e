// The saloon's film: its entry may be skipped on a later visit, and when the player got in
// decides whether the bartender lives. Frame numbers are the saloon film's own.
#include "base/fatal.h"
#include "rules/game1/game_vars.h"
#include "rules/game1/story_ops.h"
#include "rules/scene_by_name.h"
#include "rules/standard_ops.h"
#include "runner/runner_globals.h"
#include "script/scene_lookup.h"

namespace {

constexpr uint32_t kEntryDone = 7561;       // the entry film ends here
constexpr uint32_t kShootInFrom = 7165;     // shooting through the doors works after this
constexpr uint32_t kShootInUntil = 7817;    // and before this
constexpr uint32_t kBartenderAlive = 7909;  // reached before this, the bartender lives

}  // namespace

int16_t InsopSkipSaloon(Scene* scene, uint32_t frame) {
    if ((GOT_INTO & kIntoSaloon) && frame < kEntryDone) {
        curScene = scene->next;
        pauseTime = 0;
        return 0;
    }
    if (frame > kEntryDone) GOT_INTO = int16_t(GOT_INTO | kIntoSaloon);
    if (shotFired && kShootInFrom < frame && frame < kShootInUntil) {
        const char* name = InsopText(scene);
        curScene = FindScene(name, sceneList);
        if (!curScene) FatalErrorFormat("Scene %s Corrupt\n", name);
    }
    return 0;
}

int16_t InsopSkipSaloon2(Scene* scene, uint32_t frame) {
    // The INSOP argument names the scene to shoot into; the pause frame stands in DATA 1.
    // The pause op reads its frame from the INSOP argument, so it is lent that slot.
    ScriptValue shootInto = scene->insopData;
    uint16_t kinds = scene->dataKinds;
    scene->insopData = scene->data[1];
    scene->dataKinds = uint16_t(kinds & ~kInsopDataIsString);
    InsopPause(scene, frame);
    scene->insopData = shootInto;
    scene->dataKinds = kinds;
    return InsopSkipSaloon(scene, frame);
}

int16_t InsopCheckSaloon(Scene*, uint32_t) {
    GOT_INTO = int16_t(GOT_INTO | kIntoSaloon);
    BARTENDER_ALIVE = curFrame < kBartenderAlive ? 1 : 0;
    return 0;
}

int16_t InsopCheckBartender(Scene* scene, uint32_t frame) {
    if (BARTENDER_ALIVE == 0 && uint32_t(scene->data[0].number) <= curFrame)
        curScene = SceneOrDie(InsopText(scene), "scene_iso_chkbartndr couldn't find scene\n");
    if (shotFired && uint32_t(scene->data[1].number) < frame) scene->nxtscn(scene);
    return 0;
}
