// The scripted player of the demo games: it knows where the demo's targets stand (from the
// same scene rows the demo is written from) and sweeps its aim over them, reloading now and
// then and looking into the menu to go on after a lost game.
#pragma once
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/demo_film.h"
#include "tools/demo_game.h"

namespace test_support {

struct Point {
    int x, y;
    bool operator<(const Point& o) const { return std::pair(x, y) < std::pair(o.x, o.y); }
};

inline Point Centre(const Box& b) { return {(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2}; }

// The middles of the targets a good player shoots at (innocents: those a bad one does).
inline std::vector<Point> AimPoints(const DemoGame& game, const FilmWindow& window,
                                    bool innocents) {
    std::set<Point> points;
    for (const DemoScene& scene : game.scenes)
        for (const DemoTarget& t : scene.targets)
            if (!t.op.empty() && (t.look == Look::kInnocent) == innocents)
                points.insert(Centre(ScreenBox(t, window)));
    return {points.begin(), points.end()};
}

// Where one game's screen has the menu icon, the menu's continue item and a place on the
// bottom panel where the right button reloads.
struct MenuPlaces {
    Point icon, goOn, reload;
};

struct SweepPlan {
    std::vector<Point> aims;  // shot in turn, one every `everyMs`
    int fromMs = 0, toMs = 0, everyMs = 100;
    int reloadEvery = 5;      // shots between reloads
    int menuEveryMs = 15000;  // the menu's continue item, with no shot meanwhile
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
    int nextMenu = plan.fromMs + plan.menuEveryMs;
    for (int t = plan.fromMs; t < plan.toMs; t += plan.everyMs) {
        if (t >= nextMenu) {
            // Open the menu and go on; no shot may land on its items meanwhile.
            script += Click(t, plan.menu.icon) + Click(t + 400, plan.menu.goOn);
            t += 800;
            nextMenu = t + plan.menuEveryMs;
            continue;
        }
        script += Click(t, plan.aims[size_t(shot) % plan.aims.size()]);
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
