/*
 * Nulls the engine's global scene and zone pointers, so that the next input cannot follow one into
 * freed blocks.
 */
#include "fuzz/support/scene_records.h"

#include "runner/runner_globals.h"
#include "script/scene_records.h"

namespace fuzz {

void ForgetSceneRecords() {
    sceneList = nullptr;
    zoneList = nullptr;
    globalZoneList = nullptr;
    msgGroupList = nullptr;
    startScene = nullptr;
    curScene = playingScene = pendingScene = queuedScene = nullptr;
}

}  // namespace fuzz
