#include "script/scene_errors.h"

#include <cstdarg>
#include <cstdio>

#include "shell/fatal.h"
#include "shell/game_texts.h"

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
