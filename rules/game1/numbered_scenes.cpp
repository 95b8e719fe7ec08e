/*
 * Formats a number into a static buffer as a scene name and has SceneOrDie find it.
 */
#include "rules/game1/numbered_scenes.h"

#include <cstdio>

#include "rules/scene_by_name.h"

const char* NumberedSceneName(int number) {
    static char name[16];
    // Ten digits fit: 5 + 10 + the null = 16.
    std::snprintf(name, sizeof name, "scene%d", number);
    return name;
}

Scene* NumberedSceneOrDie(int number, const char* message) {
    return SceneOrDie(NumberedSceneName(number), message);
}
