// Row makers shared by the two demo games' tables: the kinds of scene both games have.
#pragma once
#include <string>
#include <vector>

#include "tools/demo/demo_game.h"

namespace demo_rows {

// An outlaw steps out at frame 8, aims from frame 10 (where the film pauses for a while that
// the difficulty shortens) and fires after frame 24 unless hit.
constexpr int kOutlawFrames = 30;
constexpr int kOutlawPause = 48;  // units of the playback clock, about 1.5 seconds

inline DemoTarget Outlaw(int column, int row, const std::string& hit, int value = 100,
                         const std::string& op = "NEWSCENE") {
    return {Look::kOutlaw, "", column, row, 8, 24, hit, value, op};
}

inline DemoTarget Innocent(int column, int row, const std::string& label,
                           const std::string& op) {
    return {Look::kInnocent, label, column, row, 0, 1000, "", 0, op};
}

// A board that can be shot for the whole film.
inline DemoTarget Board(int column, int row, const std::string& label, const std::string& scene,
                        const std::string& op, int value = 0) {
    return {Look::kThing, label, column, row, 0, 1000, scene, value, op};
}

inline DemoTarget Skull(int column, int row, const std::string& op) {
    return {Look::kSkull, "", column, row, 0, 1000, "", 0, op, "SKULL"};
}

inline DemoScene Plain(const std::string& name, Backdrop backdrop, const std::string& shows,
                       int frames, const std::string& items) {
    return {name, backdrop, shows, frames, items, {}};
}

// A shoot-out: a gunman waits; the player reloads when the panel says DRAW, between frames 10
// and 30, and then meets him in `next`.
inline DemoScene Shootout(const std::string& name, const std::string& shows,
                          const std::string& preop, const std::string& insop,
                          const std::string& next) {
    DemoTarget gunman{Look::kOutlaw, "", 1, 0, 0, 1000, "", 0, ""};  // only stands and waits
    return {name, Backdrop::kStreet, shows, 40,
            "PREOP " + preop + " #31to91\nINSOP " + insop + " 0\nNXTSCN DRAWGUN\nNEXT " + next +
                "\n",
            {gunman}};
}

// The items that pause the film at the outlaw's aim, then `died` when his film ends; `next`
// (if any) is where the first game's death resumes.
inline std::string OutlawItems(const std::string& next, const std::string& died = "DIED",
                               const std::string& insop = "PAUSE") {
    return "PREOP PAUSE 0\nINSOP " + insop + " " + std::to_string(1 + kFilmStep * 10) +
           "\nDATA " + std::to_string(kOutlawPause) + " .\nNXTSCN " + died + "\n" +
           (next.empty() ? "" : "NEXT " + next + "\n");
}

// The place of the k-th outlaw of a sequence, so that one after another they stand elsewhere.
inline int OutlawColumn(int k) { return (k * 3 + 1) % kSlotColumns; }
inline int OutlawRow(int k) { return (k / kSlotColumns) % kSlotRows; }

// A sequence of outlaws drawn by `op` one after another: their hits lead to `hit` and, in
// the first game, their shots to `go` (none in the second, where the undertaker decides).
struct OutlawRun {
    Backdrop backdrop;
    const char* shows;
    std::vector<int> numbers;  // the outlaws' scenes, "scene" and the number
    const char* hit;
    const char* go;
    const char* op;
};

inline void AddOutlawRuns(std::vector<DemoScene>& scenes, const std::vector<OutlawRun>& runs) {
    for (const OutlawRun& run : runs) {
        const std::string go = run.go;
        for (size_t k = 0; k < run.numbers.size(); ++k)
            scenes.push_back({"scene" + std::to_string(run.numbers[k]), run.backdrop, run.shows,
                              kOutlawFrames, OutlawItems(go),
                              {Outlaw(OutlawColumn(int(k)), OutlawRow(int(k)), run.hit)}});
        scenes.push_back({run.hit, run.backdrop, "GOT HIM!", 10,
                          std::string("NXTSCN ") + run.op + "\n", {}});
        if (!go.empty())
            scenes.push_back({go, run.backdrop, "MORE OF THEM...", 10,
                              std::string("NXTSCN ") + run.op + "\n", {}});
    }
}

// Scenes of one target each, the k-th standing at the k-th outlaw's place: bottles, tosses.
struct TargetRound {
    std::vector<int> numbers;
    Backdrop backdrop;
    const char* shows;
    int frames;
    const char* items;
    Look look;
    int from, to;
    const char* hit;
    int value;
};

inline void AddTargetRounds(std::vector<DemoScene>& scenes,
                            const std::vector<TargetRound>& rounds) {
    for (const TargetRound& round : rounds)
        for (size_t k = 0; k < round.numbers.size(); ++k)
            scenes.push_back({"scene" + std::to_string(round.numbers[k]), round.backdrop,
                              round.shows, round.frames, round.items,
                              {{round.look, "", OutlawColumn(int(k)), OutlawRow(int(k)),
                                round.from, round.to, round.hit, round.value, "NEWSCENE"}}});
}

}  // namespace demo_rows
