// The scene file as the checker read it: the records the games' reader built, and beside
// them where each was given and which names it used. The check fills it; the scene graph and
// the reports read it.
#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "script/scene_records.h"

// What the reader saw and where, beside the records it built.
struct SceneFileModel {
    struct Rect {
        const Zone* zone;
        const NZone* rect;
        std::string op;
        int line;
    };
    struct NamedOp {
        const Scene* scene;
        std::string item;  // PREOP, INSOP, NXTSCN, ...
        std::string op;
        int line;
    };
    std::unordered_map<const Scene*, std::vector<int>> sceneBlocks;
    std::unordered_map<const Zone*, std::vector<int>> zoneBlocks;  // ZONE and GLOBAL
    std::unordered_map<const Scene*, int> firstSceneUse;
    std::unordered_map<const Zone*, int> firstZoneUse;
    std::unordered_set<const Zone*> usedZones;  // by ZONES, or by another zone's NEXT
    std::vector<Rect> rects;
    std::vector<NamedOp> sceneOps;
    bool ranOutOfMemory = false;  // the reading stopped there: the records are cut short

    // The line of the scene's last block (the one that stands), or its first use.
    int LineOf(const Scene* scene) const;
};

// The scene's zone chain, each zone once even where the chain loops.
std::vector<const Zone*> ZoneChain(const Scene* scene);
