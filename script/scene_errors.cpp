#include "script/scene_errors.h"

#include <cstdarg>
#include <cstdio>

#include "rules/game_definition.h"
#include "shell/fatal.h"

void SceneError(const char* format, ...) {
    if (!kGameTexts.detailedSceneMessages) {
        FatalErrorFormat("Scene Data Corrupt, please contact %s\n", kGameTexts.makerName);
    }
    va_list args;
    va_start(args, format);
    std::vsnprintf(fatalMessage, sizeof fatalMessage, format, args);
    va_end(args);
    FatalError(fatalMessage);
}
