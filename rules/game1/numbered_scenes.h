// The first game names most scenes by number: "scene" followed by the number.
#pragma once

#include "script/scene_records.h"

// "scene%d" in a buffer shared by all callers (valid until the next call).
const char* NumberedSceneName(int number);
// The Scene "scene%d"; without it the game ends with `message`.
Scene* NumberedSceneOrDie(int number, const char* message);
