/*
 * Formats scene-file faults into the shared fatalMessage, hands them to the current sink and
 * settles how the reader goes on. SceneFault and SceneFaultAt return when the sink does, while
 * SceneError and SceneEndError then throw a tag that the parser's statement loop catches. With the
 * games' own sink a fault ends the program, so those throws matter only to a sink that returns.
 */
#include "script/scene_errors.h"

#include <cstdarg>
#include <cstdio>

#include "base/fatal.h"
#include "base/game_texts.h"
#include "script/scene_tokens.h"

namespace {

// The games: the first fault ends the program; the reference check's lines go to standard
// error before its closing message.
class GameSceneSink final : public SceneSink {
public:
    void Fault(int, const char* message) override {
        if (!kGameTexts.detailedSceneMessages) {
            FatalErrorFormat("Scene Data Corrupt, please contact %s\n", kGameTexts.makerName);
        }
        FatalError(message);
    }
    void Unresolved(const char* message, const char*, bool) override {
        std::fputs(message, stderr);
    }
    void ReferencesFailed(const char* message) override { Fault(0, message); }
};

GameSceneSink gameSink;

void Report(int line, const char* format, va_list args) {
    // Each fault overwrites fatalMessage, and longer text is cut to its size, so a sink that
    // returns must copy what it wants to keep.
    std::vsnprintf(fatalMessage, sizeof fatalMessage, format, args);
    sceneSink->Fault(line, fatalMessage);
}

}  // namespace

SceneSink* sceneSink = &gameSink;

void SceneFault(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Report(tokenLine, format, args);
    va_end(args);
}

void SceneFaultAt(int line, const char* format, ...) {
    va_list args;
    va_start(args, format);
    Report(line, format, args);
    va_end(args);
}

void SceneError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Report(tokenLine, format, args);
    va_end(args);
    throw SceneResumeAtStatement{};
}

void SceneEndError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The file ran out where a token was due, so the reader's current line is reported instead of
    // tokenLine.
    Report(lineNumber, format, args);
    va_end(args);
    throw SceneResumeAtEnd{};
}

void SceneOutOfMemory(const char* label) {
    if (sceneSink == &gameSink) OutOfMemory(label);
    std::snprintf(fatalMessage, sizeof fatalMessage, kGameTexts.noMemoryFormat, label);
    sceneSink->Fault(lineNumber, fatalMessage);
    throw SceneMemoryGone{};
}
