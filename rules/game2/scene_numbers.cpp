// Scenes by number. Scene names carry the number after "scene" (or "scen" when a letter
// suffix would make the name longer than eight characters).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/fatal.h"
#include "rules/game2/story_ops.h"
#include "rules/game_definition.h"
#include "script/scene_lookup.h"

namespace {

struct SuffixedName {
    int16_t number;
    const char* name;
};

const SuffixedName kSuffixedNames[] = {
    {1, "scene1aa"},   {31, "scen31a"},   {34, "scen34a"},   {41, "scen41a"},
    {42, "scen42a"},   {67, "scen67a"},   {85, "scen85a"},   {106, "scen106a"},
    {118, "scen118a"}, {171, "scen171a"}, {180, "scen180a"}, {181, "scen181a"},
    {182, "scen182a"}, {197, "scen197a"}, {199, "scen199a"}, {201, "scen201a"},
    {203, "scen203a"}, {227, "scen227a"}, {244, "scen244a"}, {253, "scen253a"},
    {287, "scen287a"}, {288, "scen288a"}, {295, "scen295a"}, {296, "scen296a"},
};

constexpr size_t kNumberAt = 4;  // "scen" comes first

}  // namespace

const char* NumberedSceneName(int16_t number) {
    static char name[16];
    std::snprintf(name, sizeof name, "scene%d", number);
    for (const SuffixedName& suffixed : kSuffixedNames)
        if (suffixed.number == number) std::snprintf(name, sizeof name, "%s", suffixed.name);
    return name;
}

Scene* GoToNumber(int16_t number) {
    Scene* scene = FindScene(NumberedSceneName(number), sceneList);
    if (!scene) FatalErrorFormat("Scene Data Corrupt, please contact %s\n", kGameTexts.makerName);
    return scene;
}

int16_t SceneNumber(const Scene* scene) {
    const char* name = scene->name;
    size_t at = kNumberAt;
    if (std::strlen(name) < at) return 0;
    if (name[at] == 'e') ++at;
    // The number ends at the suffix letters a to c, or where the digits end.
    return int16_t(std::atol(name + at));
}
