/*
 * Builds the scene file as one string: for each scene a SCENE block carrying the row's items, then
 * a zone block for each target that has an op. Blocks refer to zones by name, so DemoSceneFile and
 * Zones both take their list from Shootable and their names from ZoneName.
 */
#include "tools/demo/demo_script.h"

#include <algorithm>
#include <vector>

namespace {

// The index counts scenery too, so a zone's number can skip but stays unique within its scene.
std::string ZoneName(const DemoScene& scene, size_t index) {
    return scene.name + "_" + std::to_string(index);
}

// The targets that can be shot, by their index in the row.
std::vector<size_t> Shootable(const DemoScene& scene) {
    std::vector<size_t> indexes;
    for (size_t i = 0; i < scene.targets.size(); ++i)
        if (!scene.targets[i].op.empty()) indexes.push_back(i);
    return indexes;
}

std::string Zones(const DemoScene& scene, const FilmWindow& window) {
    std::string text;
    std::vector<size_t> shootable = Shootable(scene);
    for (size_t k = 0; k < shootable.size(); ++k) {
        const DemoTarget& t = scene.targets[shootable[k]];
        // Boards end at 1000, past the film: in a 50-frame scene starting at 1 this gives film
        // frame 49, number 148, just below the SCENE line's 149.
        int lastFilmFrame = std::min(t.to, scene.frames - 1);
        Box b = ScreenBox(t, window);
        text += "ZONE " + ZoneName(scene, shootable[k]) + " " +
                std::to_string(FrameNumber(scene, t.from)) + " " +
                std::to_string(FrameNumber(scene, lastFilmFrame)) + "\nPTRFB " + t.hitOp +
                "\nRECT " + std::to_string(b.x1 - 1) + " " + std::to_string(b.y1 - 1) + " " +
                std::to_string(b.x2 + 1) + " " + std::to_string(b.y2 + 1) + " " +
                (t.scene.empty() ? scene.name : t.scene) + " " + std::to_string(t.value) + " " +
                t.op + " 0\n";
        if (k + 1 < shootable.size()) text += "NEXT " + ZoneName(scene, shootable[k + 1]) + "\n";
        text += ";\n";
    }
    return text;
}

}  // namespace

std::string DemoSceneFile(const DemoGame& game, const FilmWindow& window) {
    std::string text = "* Written by samplegame: one block per scene, its zones after it.\n";
    for (const DemoScene& scene : game.scenes) {
        // The runner plays a scene while its frame number is below the last one.
        int last = FrameNumber(scene, scene.frames) - 2;
        // Items must be empty or end in a newline, since ZONES or the semicolon follows directly.
        text += "SCENE " + scene.name + " " + std::to_string(scene.firstFrame) + " " +
                std::to_string(last) + "\n" + scene.items;
        std::vector<size_t> shootable = Shootable(scene);
        // Names only the chain's head; NEXT lines lead to the rest.
        if (!shootable.empty()) text += "ZONES " + ZoneName(scene, shootable.front()) + "\n";
        text += ";\n" + Zones(scene, window);
    }
    return text + "START " + game.start + "\nEND\n";
}
