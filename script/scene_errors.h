// Faults of the scene file, and where the reader sends what it finds. The games stop at the
// first fault with their own message (the first game says what is wrong, the second only
// that the data is corrupt); the scene checker notes every fault and reads on.
#pragma once

#include "script/scene_records.h"

class SceneSink {
public:
    // A fault the games refuse the file for, in the first game's words (with the line they
    // quote), found at `line` (where the offending token began). The games' sink ends the
    // program; another returns and the reader goes on.
    virtual void Fault(int line, const char* message) = 0;
    // A line of the reference check: no start scene (`name` null), or a scene or zone named
    // but never defined.
    virtual void Unresolved(const char* message, const char* name, bool isZone) = 0;
    // The reference check found something: the games end with this message.
    virtual void ReferencesFailed(const char* message) = 0;

    // What was read, from the line its name stands on: for the checks the games leave to
    // the player.
    virtual void SceneBlock(Scene*, int /*line*/) {}
    virtual void ZoneBlock(Zone*, bool /*global*/, int /*line*/) {}
    // A scene named by NEXT, a RECT line or START.
    virtual void SceneUse(Scene*, int /*line*/) {}
    // A zone named by ZONES (`from` null) or by the NEXT line of the zone `from`.
    virtual void ZoneUse(Zone* /*from*/, Zone*, int /*line*/) {}
    virtual void RectRead(Zone*, NZone*, const char* /*op*/, int /*line*/) {}
    // A scene item that names an op (`item` is its keyword, as in the file).
    virtual void SceneOpNamed(Scene*, const char* /*item*/, const char* /*op*/, int /*line*/) {}
    // What the games take without a word but an author rarely means: a number token with
    // more after its digits (read as the leading number), and a statement keyword inside a
    // block (skipped with the block's other unknown tokens, as after a forgotten ";").
    virtual void NumberWithText(const char* /*token*/, int32_t /*number*/, int /*line*/) {}
    virtual void KeywordInBlock(const char* /*keyword*/, const char* /*blockName*/,
                                bool /*isScene*/, int /*blockLine*/, int /*line*/) {}

protected:
    ~SceneSink() = default;
};

// The sink the reader reports to; the games' own unless the checker puts its own here.
extern SceneSink* sceneSink;

// Where the reader resumes after a fault that a returning sink lets it survive.
struct SceneResumeAtStatement {};  // at the next statement of the file
struct SceneResumeAtEnd {};        // the file ended: nothing more to read
struct SceneMemoryGone {};         // the heap ran out: ParseSceneFile throws it on

// A fault after which the reader can go on where it is.
void SceneFault(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same, found at a line the reader has left behind.
void SceneFaultAt(int line, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A fault that leaves the reader lost in the statement: resumes at the next one.
[[noreturn]] void SceneError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The file ended where a token was due.
[[noreturn]] void SceneEndError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The heap had no room for the block `label` names: the games end with their out-of-memory
// message (in both games' own words); the checker notes it at the line being read.
[[noreturn]] void SceneOutOfMemory(const char* label);
