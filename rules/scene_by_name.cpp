/*
 * Looks scenes up in sceneList, a miss being fatal or null by the function called, and reads INSOP
 * text once dataKinds marks a string.
 */
#include "rules/scene_by_name.h"

#include "base/fatal.h"
#include "script/scene_lookup.h"

Scene* SceneOrDie(const char* name, const char* message) {
    Scene* scene = FindScene(name, sceneList);
    if (!scene) FatalError(message);
    return scene;
}

Scene* SceneOrNone(const char* name) { return FindScene(name, sceneList); }

const char* InsopText(const Scene* scene) {
    if (!(scene->dataKinds & kInsopDataIsString) || !scene->insopData.text) return "";
    return scene->insopData.text;
}
