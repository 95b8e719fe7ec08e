// Checks a scene file with the games' own reader and op tables, noting every fault instead
// of the first, and then what the games leave to the player to find: chains that loop,
// blocks given twice, scenes nothing leads to, zones nobody uses, rectangles that cannot be
// hit, zones that are never live in their scenes.
#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "script/scene_records.h"
#include "tools/check/check_findings.h"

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

// Reads the scene file `dosName` of the current machine and checks it; findings name the
// file `reportName`.
void CheckSceneFile(const std::string& dosName, const std::string& reportName, Findings& findings,
                    SceneFileModel& model);

// The scene's zone chain, each zone once even where the chain loops.
std::vector<const Zone*> ZoneChain(const Scene* scene);
