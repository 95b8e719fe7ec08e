#include "rules/game_definition.h"

#include <cstdio>

#include "base/fatal.h"

namespace {
// No line end: the message ends with the scene's name.
void FormatOpenFailure(int16_t status, const char* sceneName) {
    std::snprintf(fatalMessage, sizeof fatalMessage, "SetFrame: stat=%d scene=%s", status,
                  sceneName);
}
}  // namespace

const RunnerRules kRunnerRules = {
    .windowX = 56,
    .windowBottom = 32,
    .missMarkAfterFrameOps = false,
    .sceneNameX = 10,
    .sceneNameY = 180,
    .FormatOpenFailure = FormatOpenFailure,
};
