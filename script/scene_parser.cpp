#include "script/scene_parser.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/fatal.h"
#include "draw/gun_cursor.h"
#include "machine/libc/c_heap.h"
#include "script/op_table.h"
#include "script/scene_errors.h"
#include "script/scene_lookup.h"
#include "script/scene_memory.h"
#include "script/scene_records.h"
#include "script/scene_tokens.h"

namespace {

enum TopLevelCode : int16_t { kEnd = 0, kComment, kZone, kScene, kMsg, kStart, kGlobal };
const KeywordEntry kTopLevelKeywords[] = {
    {"*", kComment}, {"ZONE", kZone},     {"SCENE", kScene}, {"MSG", kMsg},
    {"START", kStart}, {"GLOBAL", kGlobal}, {"END", kEnd},     {nullptr, 0},
};

enum ZoneItemCode : int16_t { kZoneEnd = 0, kZoneNext, kZonePtrfb, kZoneRect };
const KeywordEntry kZoneKeywords[] = {
    {";", kZoneEnd}, {"NEXT", kZoneNext}, {"PTRFB", kZonePtrfb}, {"RECT", kZoneRect},
    {nullptr, 0},
};

enum SceneItemCode : int16_t {
    kSceneEnd = 0, kSceneNext, kSceneZones, kScenePreop, kSceneShowmsg, kSceneInsop,
    kSceneWepdwn, kSceneScnscr, kSceneNxtfrm, kSceneNxtscn, kSceneData, kSceneDiff,
};
const KeywordEntry kSceneKeywords[] = {
    {";", kSceneEnd},         {"NEXT", kSceneNext},     {"ZONES", kSceneZones},
    {"PREOP", kScenePreop},   {"SHOWMSG", kSceneShowmsg}, {"INSOP", kSceneInsop},
    {"WEPDWN", kSceneWepdwn}, {"SCNSCR", kSceneScnscr}, {"NXTFRM", kSceneNxtfrm},
    {"NXTSCN", kSceneNxtscn}, {"DATA", kSceneData},     {"DIFF", kSceneDiff},
    {nullptr, 0},
};

// Widening of RECT rectangles for the gun, whose aim is less precise than a mouse.
constexpr int kGunSlack = 15;

// Hash and equality of names that ignore the case of a-z, as every name look-up does.
struct FoldedHash {
    size_t operator()(std::string_view name) const {
        size_t hash = 14695981039346656037ull;  // FNV-1a
        for (char c : name) {
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
            hash = (hash ^ uint8_t(c)) * 1099511628211ull;
        }
        return hash;
    }
};
struct FoldedEqual {
    bool operator()(std::string_view a, std::string_view b) const {
        return a.size() == b.size() && NamesMatch(a.data(), b.data());
    }
};

// A parse-time index over a record list, so that a script of a thousand zones is not
// searched record by record for every reference. The list stays the record of truth; the
// keys are the records' own name copies.
template <typename Record>
class NameIndex {
    // Room for a big game's script without rehashing.
    static constexpr size_t kExpectedNames = 1024;

public:
    explicit NameIndex(Record** list) : list_(list), byName_(kExpectedNames) {
        for (Record* r = *list; r; r = r->link) byName_.emplace(r->name, r);
    }
    Record* Find(const char* name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }
    Record** list() const { return list_; }
    void Add(Record* record) { byName_.emplace(record->name, record); }

private:
    Record** list_;
    std::unordered_map<std::string_view, Record*, FoldedHash, FoldedEqual> byName_;
};

struct Parser {
    SceneStream stream;
    // Where a fault leaves the reader: a fault there resumes after the group's END, or
    // after the block's ";".
    bool inMessages = false;
    bool inBlock = false;
    char token[kMaxTokenLength + 1];
    NameIndex<Scene> scenes{&sceneList};
    NameIndex<Zone> zones{&zoneList};
    NameIndex<Zone> globalZones{&globalZoneList};
    // The line of every NEXT link of a zone, in file order, to say where a chain loops.
    std::vector<std::pair<const Zone*, int>> nextLines;
};

const char* ReadName(Parser& p, int maxLength, const char* kind) {
    const char* name = GetString(&p.stream);
    if (p.stream.tokenLength > maxLength) {
        SceneFault("%s name longer than %d characters in line %d file %s:%s\n", kind, maxLength,
                   lineNumber, p.stream.fileName, name);
    }
    return name;
}

Scene* SceneNamed(Parser& p) {
    const char* name = ReadName(p, kMaxSceneName, "Scene");
    Scene* scene = p.scenes.Find(name);
    if (!scene) {
        scene = AllocateScene(name, p.scenes.list());
        p.scenes.Add(scene);
    }
    return scene;
}

Zone* ZoneNamed(Parser& p, NameIndex<Zone>& index) {
    const char* name = ReadName(p, kMaxZoneName, "Zone");
    Zone* zone = index.Find(name);
    if (!zone) {
        zone = AllocateZone(name, index.list());
        index.Add(zone);
    }
    return zone;
}

// The op a scene item names, or the item's own message when its table has no such name.
template <typename Op>
Op SceneItemOp(Parser& p, Scene* scene, const char* item, const OpEntry<Op>* table,
               const char* kind) {
    int line = lineNumber;
    const char* name = GetString(&p.stream);
    Op op = FindOp(name, table);
    if (!op) SceneFault("Couldn't find %s function %s: line %d\n", kind, name, lineNumber);
    sceneSink->SceneOpNamed(scene, item, name, line);
    return op;
}

template <typename Op>
Op DefaultOp(const OpEntry<Op>* table, const char* missingMessage) {
    Op op = FindOp("DEFAULT", table);
    if (!op) SceneError(missingMessage, lineNumber);
    return op;
}

// A number when one can be read from the token's start, else the whole token as text.
bool ReadNumberOrString(Parser& p, ScriptValue* value) {
    const char* token = GetString(&p.stream);
    int32_t number;
    if (ReadNumberToken(token, &number)) {
        *value = {number, nullptr};
        return false;
    }
    *value = {0, CopySceneText(token)};
    return true;
}

void ParseRect(Parser& p, Zone* zone) {
    int line = lineNumber;
    // Read whole before it is allocated, so that a reader that goes on after a fault in
    // the line holds no half-made rectangle.
    NZone read{};
    int32_t x1 = GetInt(&p.stream);
    int32_t y1 = GetInt(&p.stream);
    int32_t x2 = GetInt(&p.stream);
    int32_t y2 = GetInt(&p.stream);
    if (gunCursor.gunInUse) {
        x1 -= kGunSlack;
        y1 -= kGunSlack;
        x2 += kGunSlack;
        y2 += kGunSlack;
    }
    read.x1 = int16_t(x1);
    read.y1 = int16_t(y1);
    read.x2 = int16_t(x2);
    read.y2 = int16_t(y2);
    int sceneLine = lineNumber;
    read.scene = SceneNamed(p);
    sceneSink->SceneUse(read.scene, sceneLine);
    read.value = int16_t(GetInt(&p.stream));
    const char* opName = GetString(&p.stream);
    read.recthit = FindOp(opName, kOpTables.recthit);
    if (!read.recthit) {
        SceneFault("Couldn't find recthit function %s: line %d\n", opName, lineNumber);
    }
    char op[kMaxTokenLength + 1];
    std::memcpy(op, opName, size_t(p.stream.tokenLength) + 1);
    read.spare = int16_t(GetInt(&p.stream));
    auto* rect = NewSceneRecord<NZone>("NZone");
    *rect = read;
    rect->next = zone->rects;
    zone->rects = rect;
    sceneSink->RectRead(zone, rect, op, line);
}

// A statement keyword read among a block's items is skipped as any unknown token is; the
// sink hears of the first in each block, since a forgotten ";" is the usual cause.
void NoteStrayKeyword(const Parser& p, const char* blockName, bool isScene, int blockLine,
                      bool* told) {
    if (*told) return;
    for (const KeywordEntry* keyword = kTopLevelKeywords; keyword->name; ++keyword) {
        if (keyword->code != kComment && NamesMatch(p.token, keyword->name)) {
            *told = true;
            sceneSink->KeywordInBlock(p.token, blockName, isScene, blockLine, tokenLine);
            return;
        }
    }
}

void ParseZone(Parser& p, NameIndex<Zone>& index) {
    p.inBlock = true;
    int line = lineNumber;
    Zone* zone = ZoneNamed(p, index);
    sceneSink->ZoneBlock(zone, &index == &p.globalZones, line);
    zone->firstFrame = uint32_t(GetInt(&p.stream));
    zone->lastFrame = uint32_t(GetInt(&p.stream));
    // A zone defined again drops the rectangles of its earlier block; nothing else holds them.
    while (NZone* rect = zone->rects) {
        zone->rects = rect->next;
        machine::FreeRecord(rect);
    }
    zone->next = nullptr;
    bool strayTold = false;
    for (;;) {
        switch (LookupKeyword(&p.stream, p.token, kZoneKeywords)) {
            case kZoneEnd:
                p.inBlock = false;
                return;
            case kZoneNext: {
                int nextLine = lineNumber;
                zone->next = ZoneNamed(p, index);
                p.nextLines.emplace_back(zone, nextLine);
                sceneSink->ZoneUse(zone, zone->next, nextLine);
                break;
            }
            case kZonePtrfb: {
                const char* name = GetString(&p.stream);
                zone->ptrfb = FindOp(name, kOpTables.ptrfb);
                if (!zone->ptrfb) {
                    SceneFault("Couldn't find ptrfb function %s: line %d\n", name, lineNumber);
                }
                break;
            }
            case kZoneRect:
                ParseRect(p, zone);
                break;
            default:  // not an item of a zone: skipped
                NoteStrayKeyword(p, zone->name, false, line, &strayTold);
                break;
        }
    }
}

// A SCENE block defines the scene afresh, even when an earlier block defined it; the text
// arguments of the earlier block belong to nobody else.
void ResetScene(Scene* scene) {
    machine::Free(scene->preopData.text);
    machine::Free(scene->insopData.text);
    for (ScriptValue& value : scene->data) machine::Free(value.text);
    scene->zones = nullptr;
    scene->next = nullptr;
    scene->preop = DefaultOp(kOpTables.preop, "Couldn't find preops default : line %d\n");
    scene->preopData = {};
    scene->showmsg = DefaultOp(kOpTables.showmsg, "Couldn't find showmsg function : line %d\n");
    scene->msgGroup = nullptr;
    scene->insop = DefaultOp(kOpTables.insop, "Couldn't find insop default function : line %d\n");
    scene->insopData = {};
    scene->wepdwn =
        DefaultOp(kOpTables.wepdwn, "Couldn't find wepdwn default function:  line %d\n");
    scene->scnscrValue = 0;
    scene->scnscr =
        DefaultOp(kOpTables.scnscr, "Couldn't find scnscr default function : line %d\n");
    scene->nxtfrm =
        DefaultOp(kOpTables.nxtfrm, "Couldn't find nxtfrm default function : line %d\n");
    scene->nxtscn =
        DefaultOp(kOpTables.nxtscn, "Couldn't find nxtscn default function : line %d\n");
    for (int slot = 0; slot < kDataSlots; ++slot) {
        scene->dataKind[slot] = kDataNotGiven;
        scene->data[slot] = {};
    }
    scene->dataKinds = 0;
    scene->diff = 0;
}

void ParseData(Parser& p, Scene* scene) {
    for (int slot = 0; slot < kDataSlots; ++slot) {
        const char* token = GetString(&p.stream);
        if (token[0] == '.') return;
        int32_t number;
        if (ReadNumberToken(token, &number)) {
            scene->dataKind[slot] = kDataNumber;
            scene->data[slot] = {number, nullptr};
        } else {
            scene->dataKind[slot] = kDataString;
            scene->data[slot] = {0, CopySceneText(token)};
        }
    }
}

void ParseScene(Parser& p) {
    p.inBlock = true;
    int line = lineNumber;
    Scene* scene = SceneNamed(p);
    sceneSink->SceneBlock(scene, line);
    scene->firstFrame = uint32_t(GetInt(&p.stream));
    scene->lastFrame = uint32_t(GetInt(&p.stream));
    ResetScene(scene);
    bool strayTold = false;
    for (;;) {
        switch (LookupKeyword(&p.stream, p.token, kSceneKeywords)) {
            case kSceneEnd:
                p.inBlock = false;
                return;
            case kSceneNext: {
                int nextLine = lineNumber;
                scene->next = SceneNamed(p);
                sceneSink->SceneUse(scene->next, nextLine);
                break;
            }
            case kSceneZones: {
                int zonesLine = lineNumber;
                scene->zones = ZoneNamed(p, p.zones);
                sceneSink->ZoneUse(nullptr, scene->zones, zonesLine);
                break;
            }
            case kScenePreop:
                scene->preop = SceneItemOp(p, scene, "PREOP", kOpTables.preop, "preops");
                if (ReadNumberOrString(p, &scene->preopData)) scene->dataKinds |= kPreopDataIsString;
                break;
            case kSceneShowmsg: {
                scene->showmsg = SceneItemOp(p, scene, "SHOWMSG", kOpTables.showmsg, "showmsg");
                const char* group = GetString(&p.stream);
                scene->msgGroup = FindMsgGroupFirst(group);
                if (!scene->msgGroup) {
                    SceneFault("Couldn't find showmsg group %s: line %d\n", group, lineNumber);
                }
                break;
            }
            case kSceneInsop:
                scene->insop = SceneItemOp(p, scene, "INSOP", kOpTables.insop, "insop");
                if (ReadNumberOrString(p, &scene->insopData)) scene->dataKinds |= kInsopDataIsString;
                break;
            case kSceneWepdwn:
                scene->wepdwn = SceneItemOp(p, scene, "WEPDWN", kOpTables.wepdwn, "wepdwn");
                break;
            case kSceneScnscr:
                scene->scnscr = SceneItemOp(p, scene, "SCNSCR", kOpTables.scnscr, "scnscr");
                scene->scnscrValue = GetInt(&p.stream);
                break;
            case kSceneNxtfrm:
                scene->nxtfrm = SceneItemOp(p, scene, "NXTFRM", kOpTables.nxtfrm, "nxtfrm");
                break;
            case kSceneNxtscn:
                scene->nxtscn = SceneItemOp(p, scene, "NXTSCN", kOpTables.nxtscn, "nxtscn");
                break;
            case kSceneData:
                ParseData(p, scene);
                break;
            case kSceneDiff:
                scene->diff = GetInt(&p.stream);
                break;
            default:  // not an item of a scene: skipped
                NoteStrayKeyword(p, scene->name, true, line, &strayTold);
                break;
        }
    }
}

// Any token that begins with END, in any letter case, ends a group's messages.
bool EndsMessages(const char* token) {
    char prefix[4] = {};
    for (int i = 0; i < 3 && token[i]; ++i) prefix[i] = token[i];
    return NamesMatch(prefix, "END");
}

void ParseMsg(Parser& p) {
    const char* name = GetString(&p.stream);
    MsgDataList* group = FindMsgGroup(name);
    if (!group) {
        group = NewSceneRecord<MsgDataList>("MsgDataList");
        *group = {CopySceneText(name), nullptr, msgGroupList};
        msgGroupList = group;
    }
    p.inMessages = true;
    for (;;) {
        const char* token = GetString(&p.stream);
        if (EndsMessages(token)) break;
        auto* message = NewSceneRecord<MsgData>("MsgData");
        *message = {CopySceneText(token), 0, 0, group->first};
        group->first = message;
        message->first = GetInt(&p.stream);
        message->second = GetInt(&p.stream);
    }
    p.inMessages = false;
}

// Reports every scene and zone that was named but never defined, and a missing START;
// true when there was anything to report.
bool CheckReferences() {
    bool found = false;
    char message[kMaxTokenLength + 64];
    if (!startScene) {
        sceneSink->Unresolved("No startscene specified\n", nullptr, false);
        found = true;
    }
    for (Scene* scene = sceneList; scene; scene = scene->link) {
        if (scene->firstFrame == 0) {
            std::snprintf(message, sizeof message, "scene %s has been referenced, but not initd\n",
                          scene->name);
            sceneSink->Unresolved(message, scene->name, false);
            found = true;
        }
    }
    for (Zone* zone = zoneList; zone; zone = zone->link) {
        if (zone->firstFrame == 0) {
            std::snprintf(message, sizeof message, "zone %s has been referenced, but not initd\n",
                          zone->name);
            sceneSink->Unresolved(message, zone->name, true);
            found = true;
        }
    }
    return found;
}

// A zone chain is walked to its end at every shot that misses, so a chain whose NEXT
// links come back round would hang the game at the first miss. Every zone starts one
// walk at most: a walk stops at a zone an earlier walk has seen. Of a loop's zones, the
// one whose NEXT line closes it (the latest in the file) is named.
void RefuseLoopingChains(const Parser& p) {
    enum : uint8_t { kUnseen = 0, kOnWalk, kDone };
    std::unordered_map<const Zone*, uint8_t> state;
    state.reserve(p.nextLines.size());
    for (const Zone* start = zoneList; start; start = start->link) {
        // Only a zone with a NEXT link can be on a loop.
        const Zone* zone = start;
        uint8_t* seen = nullptr;
        while (zone && zone->next && *(seen = &state[zone]) == kUnseen) {
            *seen = kOnWalk;
            zone = zone->next;
        }
        if (zone && zone->next && *seen == kOnWalk) {
            // The latest NEXT line of a zone on the loop is the one that closed it.
            std::unordered_set<const Zone*> onLoop{zone};
            for (const Zone* z = zone->next; z != zone; z = z->next) onLoop.insert(z);
            const Zone* closing = zone;
            int line = 0;
            for (const auto& [from, nextLine] : p.nextLines) {
                if (onLoop.count(from)) {
                    closing = from;
                    line = nextLine;
                }
            }
            SceneFaultAt(line, "zone %s links back to itself through its NEXT chain: line %d\n",
                         closing->name, line);
        }
        for (zone = start; zone && zone->next; zone = zone->next) {
            uint8_t& mark = state[zone];
            if (mark != kOnWalk) break;
            mark = kDone;
        }
    }
}

// After a fault that a returning sink lets the reader survive, the rest of the statement
// is passed over: inside MSG through the group's END, inside a block through its ";",
// and anywhere up to the next top-level keyword, whose code is returned (-1 when the
// statement ended without one).
int16_t SkipStatementRest(Parser& p) {
    bool inMessages = p.inMessages, inBlock = p.inBlock;
    p.inMessages = p.inBlock = false;
    // A damaged token inside what is passed over: reported, and passed over too.
    struct PassingOver {
        explicit PassingOver(SceneStream& s) : stream(s) { stream.passingOver = true; }
        ~PassingOver() { stream.passingOver = false; }
        SceneStream& stream;
    } passingOver(p.stream);
    for (;;) {
        int16_t code = LookupKeyword(&p.stream, p.token, kTopLevelKeywords);
        if (inMessages) {
            if (EndsMessages(p.token)) return -1;
        } else if (code >= 0) {
            return code;
        } else if (inBlock && std::strcmp(p.token, ";") == 0) {
            return -1;
        }
    }
}

void ParseStatements(Parser& p) {
    int16_t pending = -1;  // a keyword read while passing over a statement that went wrong
    for (;;) {
        try {
            int16_t code =
                pending >= 0 ? pending : LookupKeyword(&p.stream, p.token, kTopLevelKeywords);
            pending = -1;
            if (code == kEnd) return;
            switch (code) {
                case kComment:
                    SkipCommentLine(&p.stream);
                    ++lineNumber;
                    break;
                case kZone:
                    ParseZone(p, p.zones);
                    break;
                case kScene:
                    ParseScene(p);
                    break;
                case kMsg:
                    ParseMsg(p);
                    break;
                case kStart: {
                    int line = lineNumber;
                    startScene = SceneNamed(p);
                    sceneSink->SceneUse(startScene, line);
                    break;
                }
                case kGlobal:
                    ParseZone(p, p.globalZones);
                    break;
                default:
                    SceneError("Bad syntax in line %d file %s:%s\n", lineNumber,
                               p.stream.fileName, p.token);
            }
        } catch (const SceneResumeAtStatement&) {
            try {
                pending = SkipStatementRest(p);
            } catch (const SceneResumeAtEnd&) {
                return;
            }
        } catch (const SceneResumeAtEnd&) {
            return;
        }
    }
}

}  // namespace

void ParseSceneFile(const char* fileName) {
    auto* p = new Parser;
    OpenSceneStream(&p->stream, OpenOrDie(fileName, "r", "Scene File"), fileName);
    try {
        ParseStatements(*p);
    } catch (const SceneMemoryGone&) {
        // What was read is cut short: its references would only be reported falsely, so
        // the checker learns that the reading stopped.
        machine::Fclose(p->stream.file);
        delete p;
        throw;
    }
    machine::Fclose(p->stream.file);
    if (CheckReferences()) {
        char message[kMaxTokenLength + 64];
        std::snprintf(message, sizeof message, "Uninitialized structures encountered in %s\n",
                      fileName);
        sceneSink->ReferencesFailed(message);
    }
    RefuseLoopingChains(*p);
    delete p;
}
