// Scene files for whole games: scenes with their film lengths and ops, zones of real
// rectangles, and one small movie per scene; and the scripted player who plays them.
#pragma once
#include <string>
#include <vector>

#include "tests/support/scene_run.h"

namespace test_support {

class StoryFile {
public:
    // A scene whose film has `frames` frames from frame `first` on; `items` are its scene
    // items, one a line.
    void Scene(const std::string& name, int frames, const std::string& items = "",
               int first = 1) {
        text_ += "SCENE " + name + " " + std::to_string(first) + " " +
                 std::to_string(first + frames - 1) + "\n" + items + ";\n";
        movies_.push_back({name, frames});
    }
    // A zone live on every frame; `rects` are its RECT lines.
    void Zone(const std::string& name, const std::string& rects) {
        text_ += "ZONE " + name + " 1 99999\nPTRFB BULLETHOLE\n" + rects + ";\n";
    }
    std::string Text(const std::string& start) const {
        return text_ + "START " + start + "\nEND\n";
    }
    const std::vector<SceneMovie>& movies() const { return movies_; }

private:
    std::string text_;
    std::vector<SceneMovie> movies_;
};

// A RECT line: the rectangle, the scene the hit leads to, and its op.
inline std::string Rect(int x1, int y1, int x2, int y2, const std::string& scene,
                        const std::string& op, int value = 0) {
    return "RECT " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) +
           " " + std::to_string(y2) + " " + scene + " " + std::to_string(value) + " " + op +
           " 0\n";
}

// The film's part of the screen the player shoots at, and its halves and quarters, clear of
// the bottom panel and the left strip.
constexpr int kLeft = 60, kMiddleX = 160, kRight = 319, kTop = 0, kMiddleY = 80, kBottom = 165;
// One point in each quarter.
struct Aim {
    int x, y;
};
constexpr Aim kAims[] = {{100, 50}, {220, 50}, {100, 120}, {220, 120}};

// A player who fires every `everyMs` from `fromMs` to `toMs`, at a quarter drawn from a
// fixed pseudo-random sequence (a fixed turn could keep step with a scene that comes back
// and always hit the same quarter first), and every fifth shot puts the weapon down over
// the panel's right corner, where both games reload.
inline std::string SteadyFire(int fromMs, int toMs, int everyMs = 100) {
    std::string script;
    int shot = 0;
    uint32_t draw = 1;
    for (int t = fromMs; t < toMs; t += everyMs, ++shot) {
        draw = draw * 1103515245u + 12345u;
        const Aim& aim = kAims[(draw >> 16) % 4];
        script += std::to_string(t) + " click " + std::to_string(aim.x) + " " +
                  std::to_string(aim.y) + "\n";
        if (shot % 5 == 4) script += std::to_string(t + everyMs / 2) + " click 300 190 right\n";
    }
    return script;
}

// The scenes of the trace, in the order they were opened.
inline std::vector<std::string> ScenesPlayed(const std::vector<std::string>& events) {
    std::vector<std::string> scenes;
    for (const std::string& event : events)
        if (event.rfind("scene ", 0) == 0) scenes.push_back(event.substr(6));
    return scenes;
}

// The scenes one after another, for a failure's message.
inline std::string PathText(const std::vector<std::string>& scenes) {
    std::string path;
    for (const std::string& scene : scenes) path += scene + " ";
    return path;
}

// Whether `milestones` come in this order among `scenes` (others may come in between).
inline bool InOrder(const std::vector<std::string>& scenes,
                    const std::vector<std::string>& milestones) {
    size_t next = 0;
    for (const std::string& scene : scenes)
        if (next < milestones.size() && scene == milestones[next]) ++next;
    return next == milestones.size();
}

}  // namespace test_support
