// The scripted player of the demo games: it knows where the demo's targets stand (from the
// same scene rows the demo is written from) and sweeps its aim over them, reloading now and
// then and looking into the menu to go on after a lost game.
#pragma once
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/demo/demo_film.h"
#include "tools/demo/demo_game.h"

namespace test_support {

struct Point {
    int x, y;
    bool operator<(const Point& o) const { return std::pair(x, y) < std::pair(o.x, o.y); }
};

inline Point Aim(const DemoTarget& t, const FilmWindow& window) {
    Spot spot = ScreenSpot(t, window);
    return {spot.x, spot.y};
}

// Where the targets stand that can be shot and that `wanted` picks.
template <typename Wanted>
std::vector<Point> AimPoints(const DemoGame& game, const FilmWindow& window, Wanted wanted) {
    std::set<Point> points;
    for (const DemoScene& scene : game.scenes)
        for (const DemoTarget& t : scene.targets)
            if (!t.op.empty() && wanted(t)) points.insert(Aim(t, window));
    return {points.begin(), points.end()};
}

// A good player's: every target but the innocents and the guides, and the one guide whose
// op is `guideOp` (if any).
inline std::vector<Point> GoodAims(const DemoGame& game, const FilmWindow& window,
                                   const std::string& guideOp = "") {
    return AimPoints(game, window, [&](const DemoTarget& t) {
        return t.look == Look::kGuide ? t.op == guideOp : t.look != Look::kInnocent;
    });
}

// Where one game's screen has the menu icon, the menu's continue item and a place on the
// bottom panel where the right button reloads.
struct MenuPlaces {
    Point icon, goOn, reload;
};

struct SweepPlan {
    // Shot one every `everyMs`, each round of them in another order: a fixed turn could keep
    // step with scenes that come back and always make the same choice.
    std::vector<Point> aims;
    int fromMs = 0, toMs = 0, everyMs = 100;
    int reloadEvery = 5;      // shots between reloads
    int menuEveryMs = 0;  // now and then the menu's continue item, no shot meanwhile; 0: never
    std::vector<Point> menuItems;  // items chosen in the menu before continuing
    MenuPlaces menu;
    std::string before;  // events of the script's own before the sweep (a level chosen)
};

inline std::string Click(int ms, Point p, const char* button = nullptr) {
    return std::to_string(ms) + " click " + std::to_string(p.x) + " " + std::to_string(p.y) +
           (button ? std::string(" ") + button : "") + "\n";
}

inline std::string SweepScript(const SweepPlan& plan) {
    std::string script = plan.before;
    int shot = 0;
    uint32_t draw = 1;
    std::vector<Point> round = plan.aims;
    int nextMenu = plan.menuEveryMs ? plan.fromMs + plan.menuEveryMs : plan.toMs;
    for (int t = plan.fromMs; t < plan.toMs; t += plan.everyMs) {
        if (t >= nextMenu) {
            // Open the menu and go on; no shot may land on its items meanwhile.
            script += Click(t, plan.menu.icon);
            for (Point item : plan.menuItems) script += Click(t += 300, item);
            script += Click(t + 400, plan.menu.goOn);
            t += 800;
            nextMenu = t + plan.menuEveryMs;
            continue;
        }
        if (plan.aims.empty()) continue;  // a player who never shoots the film
        size_t inRound = size_t(shot) % round.size();
        if (inRound == 0)
            for (size_t i = round.size() - 1; i > 0; --i) {
                draw = draw * 1103515245u + 12345u;
                std::swap(round[i], round[(draw >> 16) % (i + 1)]);
            }
        script += Click(t, round[inRound]);
        if (++shot % plan.reloadEvery == 0)
            script += Click(t + plan.everyMs / 2, plan.menu.reload, "right");
    }
    return script;
}

// The scene names of a trace's "scene" events, in order.
inline std::vector<std::string> TracedScenes(const std::string& trace) {
    std::vector<std::string> scenes;
    size_t at = 0;
    while ((at = trace.find(" scene ", at)) != std::string::npos) {
        at += 7;
        scenes.push_back(trace.substr(at, trace.find('\n', at) - at));
    }
    return scenes;
}

}  // namespace test_support
