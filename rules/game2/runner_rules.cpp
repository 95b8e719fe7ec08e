/*
 * Sets the runner's options for this game and words its message for a failed open.
 */
#include "rules/game_definition.h"

#include <cstdio>

#include "base/fatal.h"

namespace {
// Both arguments are ignored, so every failure gives the same text.
void FormatOpenFailure(int16_t, const char*) {
    std::snprintf(fatalMessage, sizeof fatalMessage, "Scene Data Corrupt, please contact %s\n",
                  kGameTexts.makerName);
}
}  // namespace

const RunnerRules kRunnerRules = {
    .windowX = 11,
    .windowBottom = 12,
    .missMarkAfterFrameOps = true,
    .sceneNameX = 0,
    .sceneNameY = 190,
    .FormatOpenFailure = FormatOpenFailure,
};
