// The scene graph: which scene can lead to which, by NEXT, by a rectangle's scene, and by
// the jumps of the games' rules (a rule op's fixed scenes, a scene named in an argument).
#pragma once
#include <ostream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "rules/rule_scenes.h"
#include "tools/check/scene_model.h"

enum class EdgeKind { kNext, kRect, kRule };

struct SceneEdge {
    const Scene* from;
    const Scene* to;
    EdgeKind kind;
    std::string label;  // the op (rectangles, rules)
    // A jump to one of a rule op's own scenes, which every scene binding the op shares.
    bool ofRuleOp = false;
};

// The games' rule scenes (RuleScenes), made on the first call and kept for the process: a
// check walks the hundreds of them for every file.
struct RuleSceneIndex {
    std::vector<RuleScene> scenes;
    // The required ones by "ITEM OP", each op's in the order of `scenes`.
    std::unordered_map<std::string, std::vector<const RuleScene*>> requiredByOp;
};
const RuleSceneIndex& GameRuleScenes();

std::vector<SceneEdge> SceneEdges(const SceneFileModel& model);
// START and every scene some path leads to from it.
std::unordered_set<const Scene*> ScenesReached(const std::vector<SceneEdge>& edges);
// Graphviz's dot language: scenes as boxes (START's doubled), NEXT edges plain, rectangles
// labelled with their op, rule jumps dashed. A rule op's own scenes hang from one node of
// the op, which the scenes binding it point at, unless `allJumps` draws each jump.
void WriteSceneGraph(std::ostream& out, const std::vector<SceneEdge>& edges, bool allJumps);
