// The game rules' tests: an emulated PC whose scene file defines exactly the scenes a test
// names, parsed into the records the ops look scenes up in.
#pragma once
#include <unistd.h>

#include <string>
#include <vector>

#include "runner/runner_globals.h"
#include "script/scene_lookup.h"
#include "script/scene_parser.h"
#include "tests/support/engine_machine.h"

namespace test_support {

// "scene<first>" to "scene<last>", every `step`-th number.
inline std::vector<std::string> NumberedScenes(int first, int last, int step = 1) {
    std::vector<std::string> names;
    for (int n = first; n <= last; n += step) names.push_back("scene" + std::to_string(n));
    return names;
}

inline void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// A scene block for each name (frames 1 to 100, every op its default), `extra` blocks
// after them, the first name as the start scene.
inline std::string SceneFileText(const std::vector<std::string>& names,
                                 const std::string& extra = "") {
    std::string text;
    for (const std::string& name : names) text += "SCENE " + name + " 1 100\n;\n";
    text += extra;
    text += "START " + (names.empty() ? std::string("scene1") : names.front()) + "\nEND\n";
    return text;
}

class RuleScenes {
public:
    // Builds the PC and parses a scene file of those scenes.
    void Load(const std::vector<std::string>& names, const std::string& extra = "") {
        MachineOn(dir_);
        dir_.Write("rules.scn", SceneFileText(names, extra));
        ParseSceneFile("rules.scn");
    }
    Scene* Named(const std::string& name) const { return FindScene(name.c_str(), sceneList); }

private:
    TempDir dir_;
};

// The name of the scene an op chose, or "none".
inline std::string NameOf(const Scene* scene) { return scene ? scene->name : "none"; }

// Inside a death test: the fatal message goes to standard output, which the test does not
// see; standard error it does.
inline void FatalMessagesToStandardError() { dup2(2, 1); }

}  // namespace test_support
