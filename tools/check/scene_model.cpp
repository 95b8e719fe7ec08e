/*
 * Answers where a scene stands in the file and which zones it chains, in link order.
 */
#include "tools/check/scene_model.h"

int SceneFileModel::LineOf(const Scene* scene) const {
    auto block = sceneBlocks.find(scene);
    if (block != sceneBlocks.end()) return block->second.back();
    auto use = firstSceneUse.find(scene);
    return use == firstSceneUse.end() ? 0 : use->second;
}

std::vector<const Zone*> ZoneChain(const Scene* scene) {
    std::vector<const Zone*> chain;
    std::unordered_set<const Zone*> seen;
    // A chain A, B, A stops at the second A, whose insert fails.
    for (const Zone* zone = scene->zones; zone && seen.insert(zone).second; zone = zone->next)
        chain.push_back(zone);
    return chain;
}
