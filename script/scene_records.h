// The records the scene file becomes: scenes, zones, their rectangles and message groups,
// linked into lists that live for the whole run.
#pragma once
#include <cstdint>

struct Scene;
struct Zone;
struct NZone;
struct MsgData;

// A shot's position in screen pixels.
struct ShotPos {
    int16_t x;
    int16_t y;
};

// The op kinds. Every op returns a value nobody looks at.
using PtrfbOp = int16_t (*)(Zone* zone, ShotPos* shot);
using RecthitOp = int16_t (*)(NZone* rect, ShotPos* shot);
using SceneOp = int16_t (*)(Scene* scene);  // PREOP, SCNSCR, NXTFRM, NXTSCN
using ShowmsgOp = int16_t (*)(Scene* scene, uint32_t frame);
using InsopOp = int16_t (*)(Scene* scene, uint32_t frame);
using WepdwnOp = int16_t (*)(Scene* scene, int16_t player);

// A number-or-string argument of the scene file; which one it is, the record's kind
// field says.
struct ScriptValue {
    int32_t number;
    char* text;
};

// Kinds of a DATA slot.
enum : uint8_t { kDataNumber = 0, kDataString = 1, kDataNotGiven = 255 };
// Bits of Scene::dataKinds.
enum : uint16_t { kPreopDataIsString = 1, kInsopDataIsString = 2 };
constexpr int kDataSlots = 8;

// Each record's size on the PC, `kPcBytes`, is what it takes of the heap: there every link,
// name and op slot is a 4-byte far pointer and the fields are packed.

struct Scene {
    static constexpr uint16_t kPcBytes = 114;
    char* name;           // its movie is the name followed by ".mm"
    uint32_t firstFrame;  // 0: referenced but not defined yet
    uint32_t lastFrame;   // played while the frame number is below it
    Zone* zones;          // first zone of the scene's chain
    Scene* next;          // where the default next-scene op goes
    Scene* link;          // next record of sceneList
    uint16_t dataKinds;
    SceneOp preop;
    ScriptValue preopData;
    ShowmsgOp showmsg;
    MsgData* msgGroup;  // first message of the SHOWMSG group
    InsopOp insop;
    ScriptValue insopData;
    WepdwnOp wepdwn;
    SceneOp scnscr;
    int32_t scnscrValue;
    SceneOp nxtfrm;
    SceneOp nxtscn;
    uint8_t dataKind[kDataSlots];
    ScriptValue data[kDataSlots];
    int32_t diff;  // bit 0 keeps the pause length, bit 1 the rectangles, across difficulty
};

struct Zone {
    static constexpr uint16_t kPcBytes = 28;
    char* name;
    PtrfbOp ptrfb;
    uint32_t firstFrame;  // 0: referenced but not defined yet
    uint32_t lastFrame;
    NZone* rects;  // newest RECT line first
    Zone* next;    // next zone of the chain a scene's ZONES starts
    Zone* link;    // next record of zoneList or globalZoneList
};

// One rectangle of a zone; a shot hits when x1 < x < x2 and y1 < y < y2.
struct NZone {
    static constexpr uint16_t kPcBytes = 24;
    int16_t x1, y1;
    int16_t x2, y2;
    Scene* scene;
    int16_t value;
    RecthitOp recthit;
    int16_t spare;  // kept from the file, read by nothing
    NZone* next;
};

struct MsgData {
    static constexpr uint16_t kPcBytes = 16;
    char* text;
    int32_t first;
    int32_t second;
    MsgData* next;
};

// A named message group (MSG), newest message first.
struct MsgDataList {
    static constexpr uint16_t kPcBytes = 12;
    char* name;
    MsgData* first;
    MsgDataList* link;
};

// List heads; new records are pushed at the head.
extern Scene* sceneList;
extern Zone* zoneList;
extern Zone* globalZoneList;
extern MsgDataList* msgGroupList;
extern Scene* startScene;
