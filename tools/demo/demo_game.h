// The demo games as data: one row per scene (what its film shows, how long it runs, its ops
// and its targets). The scene file, the films and the scripted player's aim points are all
// written from these rows.
#pragma once
#include <string>
#include <vector>

// Films are drawn at half the movie window's size and shown pixel-doubled. Targets stand at
// one of eight places: four columns by two rows, each column pair and row a quarter of the
// picture (the first game's town chooses its building by the quarter shot).
constexpr int kSlotColumns = 4;
constexpr int kSlotRows = 2;
constexpr int kFilmStep = 3;  // frame numbers per film frame: the films run at 10 a second

enum class Backdrop {
    kTitle, kStreet, kSaloon, kStable, kOffice, kBank, kDesert, kMine, kMap, kTrail,
    kHideout, kHotel, kDeath, kGameOver, kEnding, kStagecoach, kMission, kVillage, kFarm,
    kCave, kTrain, kCamp,
};

enum class Look {
    kOutlaw,    // steps out, aims, and fires on the last frames unless hit
    kInnocent,  // stands right of its column, between two places, never on one
    kGuide,     // a person to choose, standing at the middle of a quarter
    kThing,     // a sign, a building, a bottle, an item: a labelled board
    kToss,      // rises to its place, hangs, falls
    kBottle,
    kSkull,
};

struct DemoTarget {
    Look look;
    std::string label;
    int column, row;  // its place
    int from, to;     // film frames during which it can be shot (to is still live)
    std::string scene;  // the RECT line's scene, value and op; no op: scenery only
    int value;
    std::string op;
    std::string hitOp = "BULLETHOLE";  // the zone's PTRFB op
    bool wide = false;                 // a quarter wide: both places of a column pair
};

struct DemoScene {
    std::string name;
    Backdrop backdrop;
    std::string shows;  // the film's caption; "|" breaks a line
    int frames;         // film frames
    std::string items;  // scene items, one a line, without ZONES
    std::vector<DemoTarget> targets;
    int firstFrame = 1;
};

struct DemoGame {
    std::string start;
    std::vector<DemoScene> scenes;
};

DemoGame FirstGameDemo();
DemoGame SecondGameDemo();

// The frame number of film frame `frame` (from 0) of a scene.
inline int FrameNumber(const DemoScene& scene, int frame) {
    return scene.firstFrame + kFilmStep * frame;
}
