// Row makers shared by the two demo games' tables: the kinds of scene both games have.
#pragma once
#include <string>
#include <vector>

#include "tools/demo_game.h"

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

// A sequence of outlaws whose hits lead to `hit` and, in the first game, whose shots lead on
// at `go` (none in the second, where the undertaker decides); both call `op`, which draws
// the next outlaw.
inline void OutlawSequence(std::vector<DemoScene>& scenes, Backdrop backdrop,
                           const std::string& shows, const std::vector<std::string>& names,
                           const std::string& hit, const std::string& go, const std::string& op) {
    int k = 0;
    for (const std::string& name : names) {
        scenes.push_back({name, backdrop, shows, kOutlawFrames, OutlawItems(go),
                          {Outlaw(OutlawColumn(k), OutlawRow(k), hit)}});
        ++k;
    }
    scenes.push_back({hit, backdrop, "GOT HIM!", 10, "NXTSCN " + op + "\n", {}});
    if (!go.empty())
        scenes.push_back({go, backdrop, "MORE OF THEM...", 10, "NXTSCN " + op + "\n", {}});
}

inline std::vector<std::string> Names(const std::string& prefix, const std::vector<int>& numbers) {
    std::vector<std::string> names;
    for (int n : numbers) names.push_back(prefix + std::to_string(n));
    return names;
}

}  // namespace demo_rows
