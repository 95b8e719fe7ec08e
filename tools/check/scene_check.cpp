/*
 * Runs the games' scene parser with a sink of its own in place, so that faults become findings
 * while the blocks, uses, rectangles and ops seen are noted in the model. The report functions
 * then combine that model with the record lists the parser leaves in sceneList, zoneList and
 * globalZoneList, and so must run after it. In these passes a record whose firstFrame is 0 counts
 * as named but not defined. A file that cannot be opened, or records that do not fit in memory,
 * end the check before them.
 */
#include "tools/check/scene_check.h"

#include <algorithm>
#include <map>
#include <set>

#include "machine/libc/stdio.h"
#include "script/scene_errors.h"
#include "script/scene_lookup.h"
#include "script/scene_parser.h"
#include "tools/check/record_names.h"
#include "tools/check/scene_fault_text.h"
#include "tools/check/scene_graph.h"

namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;

// Notes every fault with its line and what the reader saw, and lets the reader go on.
class CheckingSink final : public SceneSink {
public:
    // Keeps references, not copies: the file name, findings and model must outlive the sink.
    CheckingSink(const std::string& file, Findings& findings, SceneFileModel& model)
        : file_(file), findings_(findings), model_(model) {}

    void Fault(int line, const char* message) override {
        findings_.Error(file_, line, CheckerFaultText(message));
    }
    void NumberWithText(const char* token, int32_t number, int line) override {
        findings_.Warning(file_, line,
                          std::string("the number ") + token + " is read as " +
                              std::to_string(number) + ": the games ignore what follows its digits");
    }
    void KeywordInBlock(const char* keyword, const char* blockName, bool isScene, int blockLine,
                        int line) override {
        findings_.Error(file_, line,
                        std::string(keyword) + " stands inside the block of " +
                            (isScene ? "scene " : "zone ") + blockName + " (line " +
                            std::to_string(blockLine) +
                            "), which skips it and reads on: is a ; missing before this line?");
    }
    // Held back until ReportUnresolved, which can look the names up in the finished lists. The
    // text is copied, and a null name is stored as empty with `named` false.
    void Unresolved(const char* message, const char* name, bool isZone) override {
        unresolved_.push_back({message, name ? name : "", isZone, name != nullptr});
    }
    void ReferencesFailed(const char*) override {}  // each reference is reported itself

    // Every block's line is kept, in reading order, so that ReportRedefined can tell the first
    // from the later ones.
    void SceneBlock(Scene* scene, int line) override { model_.sceneBlocks[scene].push_back(line); }
    void ZoneBlock(Zone* zone, bool, int line) override { model_.zoneBlocks[zone].push_back(line); }
    // emplace leaves an existing entry alone, so the line of the first use stays.
    void SceneUse(Scene* scene, int line) override { model_.firstSceneUse.emplace(scene, line); }
    void ZoneUse(Zone* from, Zone* zone, int line) override {
        model_.firstZoneUse.emplace(zone, line);
        // A zone that names itself is not thereby used; without this test such a zone would escape
        // ReportUnusedZones.
        if (from != zone) model_.usedZones.insert(zone);
    }
    void RectRead(Zone* zone, NZone* rect, const char* op, int line) override {
        model_.rects.push_back({zone, rect, op, line});
    }
    void SceneOpNamed(Scene* scene, const char* item, const char* op, int line) override {
        model_.sceneOps.push_back({scene, item, op, line});
    }

    // The reference check's findings, at the line of each record's first use.
    void ReportUnresolved() {
        // Indexes built once for all the references, after the read, when the lists are complete.
        const RecordNames<Zone> zones(zoneList);
        const RecordNames<Scene> scenes(sceneList);
        for (const Reference& u : unresolved_) {
            int line = 0;
            if (u.named && u.isZone) {
                line = model_.firstZoneUse[zones.Find(u.name)];
            } else if (u.named) {
                line = model_.LineOf(scenes.Find(u.name));
            }
            findings_.Error(file_, line, u.message);
        }
    }

private:
    struct Reference {
        std::string message, name;
        bool isZone, named;
    };
    const std::string& file_;
    Findings& findings_;
    SceneFileModel& model_;
    std::vector<Reference> unresolved_;
};

// The reader puts its own sink back however it leaves.
class SinkInPlace {
public:
    explicit SinkInPlace(SceneSink* sink) : saved_(sceneSink) { sceneSink = sink; }
    // Runs on a thrown exception too, so the global never keeps pointing at a sink that has gone
    // out of scope.
    ~SinkInPlace() { sceneSink = saved_; }

private:
    SceneSink* saved_;
};

// Every block after a record's first, which the games let replace the earlier one.
template <typename Record>
void ReportRedefined(const std::string& file, const Record* list,
                     const std::unordered_map<const Record*, std::vector<int>>& blocks,
                     const std::string& kind, const char* effect, Findings& findings) {
    for (const Record* record = list; record; record = record->link) {
        auto it = blocks.find(record);
        if (it == blocks.end()) continue;
        for (size_t i = 1; i < it->second.size(); ++i)
            findings.Warning(file, it->second[i],
                             kind + " " + record->name + " is defined again (first at line " +
                                 std::to_string(it->second[0]) + "): this block replaces " +
                                 effect);
    }
}

void ReportDoubles(const std::string& file, const SceneFileModel& model, Findings& findings) {
    ReportRedefined<Scene>(file, sceneList, model.sceneBlocks, "scene", "it", findings);
    // Zones are kept in two lists, and a block given twice is reported in either; the unused-zone
    // check below looks at zoneList alone.
    for (const Zone* list : {zoneList, globalZoneList})
        ReportRedefined<Zone>(file, list, model.zoneBlocks, "zone", "its rectangles", findings);
}

void ReportUnusedZones(const std::string& file, const SceneFileModel& model, Findings& findings) {
    for (Zone* zone = zoneList; zone; zone = zone->link) {
        // Undefined zones are passed over here, as a warning about their use would say nothing of
        // the missing definition.
        if (zone->firstFrame == 0 || model.usedZones.count(zone)) continue;
        auto it = model.zoneBlocks.find(zone);
        // The last block is the one in force, so its line is given; 0 when no block was noted.
        findings.Warning(file, it == model.zoneBlocks.end() ? 0 : it->second.back(),
                         "zone " + std::string(zone->name) +
                             " is used by no scene's ZONES and by no other zone's NEXT");
    }
}

void ReportUnreachedScenes(const std::string& file, const SceneFileModel& model,
                           Findings& findings) {
    // Without a start scene there is nothing to reach from, and every defined scene would be
    // reported.
    if (!startScene) return;
    std::unordered_set<const Scene*> reached = ScenesReached(SceneEdges(model));
    for (Scene* scene = sceneList; scene; scene = scene->link) {
        if (scene->firstFrame == 0 || reached.count(scene)) continue;
        findings.Warning(file, model.LineOf(scene),
                         "scene " + std::string(scene->name) + " is reached from START by no path");
    }
}

void ReportRects(const std::string& file, const SceneFileModel& model, Findings& findings) {
    for (const SceneFileModel::Rect& r : model.rects) {
        const NZone& n = *r.rect;
        std::string corners = "RECT " + std::to_string(n.x1) + " " + std::to_string(n.y1) + " " +
                              std::to_string(n.x2) + " " + std::to_string(n.y2);
        // Equal edges count as empty too: RECT 10 20 10 50 has no width. This test comes first, so
        // an empty rectangle that also leaves the screen gives the error alone.
        if (n.x1 >= n.x2 || n.y1 >= n.y2) {
            findings.Error(file, r.line,
                           corners + " of zone " + r.zone->name +
                               " holds no point: its left must be below its right and its top "
                               "below its bottom");
        } else if (n.x1 < 0 || n.y1 < 0 || n.x2 > kScreenWidth || n.y2 > kScreenHeight) {
            // The right and bottom edges may equal the screen's size: RECT 0 0 320 200 passes, and
            // 321 in place of 320 is reported.
            findings.Warning(file, r.line,
                             corners + " of zone " + r.zone->name + " reaches outside the " +
                                 std::to_string(kScreenWidth) + " x " +
                                 std::to_string(kScreenHeight) + " screen");
        }
    }
}

std::string FrameRange(uint32_t first, uint32_t last) {
    return std::to_string(first) + " to " + std::to_string(last);
}

void ReportFrames(const std::string& file, const SceneFileModel& model, Findings& findings) {
    for (Scene* scene = sceneList; scene; scene = scene->link) {
        if (scene->firstFrame == 0) continue;
        // Equal frames are reported as well: a scene from 100 to 100 ends where it begins. Its
        // zones are still checked below.
        if (scene->lastFrame <= scene->firstFrame) {
            findings.Warning(file, model.LineOf(scene),
                             "scene " + std::string(scene->name) + " (frames " +
                                 FrameRange(scene->firstFrame, scene->lastFrame) +
                                 ") ends at its first frame");
        }
        // The chain is followed afresh for each scene, so a zone shared by two scenes is measured
        // against both and can be reported for each.
        for (const Zone* zone : ZoneChain(scene)) {
            if (zone->firstFrame == 0) continue;
            // Both ends must lie within the scene. With a scene of 100 to 200, a zone of 120 to
            // 200 passes, while one of 150 to 210 is reported although part of it overlaps.
            if (zone->firstFrame >= scene->firstFrame && zone->lastFrame <= scene->lastFrame)
                continue;
            auto it = model.zoneBlocks.find(zone);
            findings.Warning(file, it == model.zoneBlocks.end() ? 0 : it->second.back(),
                             "zone " + std::string(zone->name) + " (frames " +
                                 FrameRange(zone->firstFrame, zone->lastFrame) +
                                 ") lies outside the frames of scene " + scene->name + " (" +
                                 FrameRange(scene->firstFrame, scene->lastFrame) + ")");
        }
    }
}

// Folds a to z alone, whatever the locale, the same way RecordNames does, so names that match
// there match here.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

// A rule op bound in the file goes to its fixed scenes when the game reaches it: each must
// be defined. One line for each op, at the first line that binds it.
void ReportRuleScenes(const std::string& file, const SceneFileModel& model, Findings& findings) {
    // Keyed "KIND NAME"; the first line that binds it.
    std::unordered_map<std::string, int> bound;
    for (const SceneFileModel::NamedOp& named : model.sceneOps)
        bound.emplace(named.item + " " + Upper(named.op), named.line);
    // Rectangle ops carry no item name in the model, so they get the kind RECTHIT here to form the
    // same sort of key.
    for (const SceneFileModel::Rect& rect : model.rects)
        bound.emplace("RECTHIT " + Upper(rect.op), rect.line);
    if (bound.empty()) return;
    // An ordered map, since `bound` is a hash map: the findings come out sorted by key and not in
    // hash order.
    std::map<std::string, std::vector<std::string>> missing;
    const RecordNames<Scene> scenes(sceneList);
    const auto& requiredByOp = GameRuleScenes().requiredByOp;
    for (const auto& [op, line] : bound) {
        auto rules = requiredByOp.find(op);
        // An op without an entry requires no fixed scenes, so there is nothing to look for.
        if (rules == requiredByOp.end()) continue;
        std::set<std::string> seen;  // each scene once, letter case aside
        for (const RuleScene* rule : rules->second) {
            // Several rules of one op can go to the same scene; a missing one is then listed once,
            // in the spelling met first.
            if (!seen.insert(Upper(rule->scene)).second) continue;
            const Scene* scene = scenes.Find(rule->scene);
            // A scene that is merely named somewhere has a record but no frames, and counts as
            // missing like one with no record.
            if (!scene || scene->firstFrame == 0) missing[op].push_back(rule->scene);
        }
    }
    for (const auto& [kindAndName, scenesMissing] : missing) {
        std::string names;
        for (const std::string& name : scenesMissing) names += (names.empty() ? "" : ", ") + name;
        // Keys of `missing` come from `bound`, so this look-up finds an existing line and adds
        // nothing.
        findings.Error(file, bound[kindAndName],
                       "the rule of " + kindAndName + " goes to scenes the file does not define: " +
                           names);
    }
}

}  // namespace

void CheckSceneFile(const std::string& dosName, const std::string& reportName, Findings& findings,
                    SceneFileModel& model) {
    machine::DosFile* probe = machine::Fopen(dosName.c_str(), "r");
    if (!probe) {
        findings.Error(reportName, 0, "Cannot open file " + dosName + ", Scene File");
        return;
    }
    machine::Fclose(probe);
    // Declared outside the try because it is needed after the parse, for the references it
    // collected.
    CheckingSink sink(reportName, findings, model);
    try {
        // Lives in the try block, so the former sink is back before the handler or any of the
        // reports runs.
        SinkInPlace inPlace(&sink);
        ParseSceneFile(dosName.c_str());
    } catch (const SceneMemoryGone&) {
        // Faults noted up to this point stay in the findings, but the collected references are
        // dropped with the sink. Callers learn from this flag that the model is incomplete.
        model.ranOutOfMemory = true;  // the rest would be checked on a part of the file
        return;
    }
    // Needs the parser's finished lists and the first uses in the model. The order of these calls
    // is the order in which their findings are added.
    sink.ReportUnresolved();
    ReportDoubles(reportName, model, findings);
    ReportUnusedZones(reportName, model, findings);
    ReportUnreachedScenes(reportName, model, findings);
    ReportRects(reportName, model, findings);
    ReportFrames(reportName, model, findings);
    ReportRuleScenes(reportName, model, findings);
}
