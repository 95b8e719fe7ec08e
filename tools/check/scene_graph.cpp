#include "tools/check/scene_graph.h"

#include <map>
#include <set>
#include <unordered_map>

#include "script/op_table.h"
#include "tools/check/record_names.h"

namespace {

// The op each scene's items name first ("PREOP PAUSE"), by scene and item.
using FirstOps = std::map<std::pair<const Scene*, std::string>, std::string>;

// Ops that take a scene's name from their arguments: a string that names a scene is a
// jump the rules may make.
void AddArgumentEdges(const Scene* scene, const FirstOps& firstOps,
                      const RecordNames<Scene>& scenes, std::vector<SceneEdge>& edges) {
    auto opOf = [&](const char* item) {
        auto named = firstOps.find({scene, item});
        return named != firstOps.end() ? named->second : std::string(item) + " DEFAULT";
    };
    auto add = [&](const char* text, const char* item) {
        if (!text) return;
        if (const Scene* to = scenes.Find(text))
            edges.push_back({scene, to, EdgeKind::kRule, item ? opOf(item) : "DATA"});
    };
    if (scene->dataKinds & kPreopDataIsString) add(scene->preopData.text, "PREOP");
    if (scene->dataKinds & kInsopDataIsString) add(scene->insopData.text, "INSOP");
    for (int slot = 0; slot < kDataSlots; ++slot)
        if (scene->dataKind[slot] == kDataString) add(scene->data[slot].text, nullptr);
}

}  // namespace

const RuleSceneIndex& GameRuleScenes() {
    static const RuleSceneIndex index = [] {
        RuleSceneIndex made{RuleScenes(), {}};
        for (const RuleScene& rule : made.scenes)
            if (rule.required)
                made.requiredByOp[std::string(rule.item) + " " + rule.op].push_back(&rule);
        return made;
    }();
    return index;
}

std::vector<SceneEdge> SceneEdges(const SceneFileModel& model) {
    std::unordered_map<const NZone*, const std::string*> rectOps;
    for (const SceneFileModel::Rect& r : model.rects) rectOps[r.rect] = &r.op;
    // Which scenes bind each op, by kind and name.
    std::multimap<std::pair<std::string, std::string>, const Scene*> binders;
    auto upper = [](std::string text) {
        for (char& c : text)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        return text;
    };
    FirstOps firstOps;
    for (const SceneFileModel::NamedOp& named : model.sceneOps) {
        binders.insert({{named.item, upper(named.op)}, named.scene});
        firstOps.emplace(std::pair(named.scene, named.item), named.item + " " + named.op);
    }

    const RecordNames<Scene> scenes(sceneList);
    std::vector<SceneEdge> edges;
    for (const Scene* scene = sceneList; scene; scene = scene->link) {
        if (scene->firstFrame == 0) continue;
        if (scene->next) edges.push_back({scene, scene->next, EdgeKind::kNext, ""});
        std::set<std::string> rectOpsHere;
        for (const Zone* zone : ZoneChain(scene)) {
            for (const NZone* rect = zone->rects; rect; rect = rect->next) {
                auto op = rectOps.find(rect);
                std::string label = op == rectOps.end() ? "" : *op->second;
                if (rect->scene) edges.push_back({scene, rect->scene, EdgeKind::kRect, label});
                rectOpsHere.insert(upper(label));
            }
        }
        for (const std::string& op : rectOpsHere) binders.insert({{"RECTHIT", op}, scene});
        AddArgumentEdges(scene, firstOps, scenes, edges);
    }
    for (const RuleScene& rule : GameRuleScenes().scenes) {
        auto [first, last] = binders.equal_range({rule.item, rule.op});
        if (first == last) continue;
        const Scene* to = scenes.Find(rule.scene);
        if (!to) continue;
        for (auto it = first; it != last; ++it)
            edges.push_back(
                {it->second, to, EdgeKind::kRule, std::string(rule.item) + " " + rule.op, true});
    }
    return edges;
}

std::unordered_set<const Scene*> ScenesReached(const std::vector<SceneEdge>& edges) {
    // The rules also go by the game's state (a resume point, a loaded game), which no
    // edge shows: a scene a bound rule op goes to counts as reached.
    std::unordered_multimap<const Scene*, const Scene*> out;
    for (const SceneEdge& edge : edges) out.insert({edge.from, edge.to});
    std::unordered_set<const Scene*> reached;
    std::vector<const Scene*> todo;
    if (startScene) todo.push_back(startScene);
    for (const SceneEdge& edge : edges)
        if (edge.kind == EdgeKind::kRule) todo.push_back(edge.to);
    while (!todo.empty()) {
        const Scene* scene = todo.back();
        todo.pop_back();
        if (!reached.insert(scene).second) continue;
        auto [first, last] = out.equal_range(scene);
        for (auto it = first; it != last; ++it) todo.push_back(it->second);
    }
    return reached;
}

namespace {
// A dot string: quoted, with its quotes and backslashes escaped.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}
}  // namespace

void WriteSceneGraph(std::ostream& out, const std::vector<SceneEdge>& edges, bool allJumps) {
    out << "digraph scenes {\n  node [shape=box];\n";
    for (const Scene* scene = sceneList; scene; scene = scene->link) {
        out << "  " << Quoted(scene->name);
        if (scene == startScene)
            out << " [peripheries=2]";
        else if (scene->firstFrame == 0)
            out << " [style=dotted]";
        out << ";\n";
    }
    // Each edge once: a zone chain's rectangles often lead to one scene many times.
    std::set<std::tuple<std::string, std::string, EdgeKind, std::string>> written;
    auto writeOnce = [&](const std::string& from, const std::string& to, const char* attributes) {
        if (!written.insert({from, to, EdgeKind::kRule, attributes}).second) return;
        out << "  " << Quoted(from) << " -> " << Quoted(to) << attributes << ";\n";
    };
    std::set<std::string> opNodes;
    for (const SceneEdge& edge : edges) {
        if (edge.ofRuleOp && !allJumps) {
            // The op's node stands for the jumps of every scene that binds it: a game of
            // hundreds of scenes binding a few ops draws in seconds and can be read.
            const std::string node = "[" + edge.label + "]";
            if (opNodes.insert(node).second)
                out << "  " << Quoted(node) << " [shape=ellipse, style=dashed];\n";
            writeOnce(edge.from->name, node, " [style=dashed]");
            writeOnce(node, edge.to->name, " [style=dashed]");
            continue;
        }
        if (!written.insert({edge.from->name, edge.to->name, edge.kind, edge.label}).second)
            continue;
        out << "  " << Quoted(edge.from->name) << " -> " << Quoted(edge.to->name);
        if (edge.kind == EdgeKind::kRect) out << " [label=" << Quoted(edge.label) << "]";
        if (edge.kind == EdgeKind::kRule)
            out << " [style=dashed, label=" << Quoted(edge.label) << "]";
        out << ";\n";
    }
    out << "}\n";
}
