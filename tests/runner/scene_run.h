// Runs a game program headless on a scene file written as text, with one small movie per
// scene, and gives back the trace's events without their times.
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_files.h"
#include "tests/support/program_run.h"
#include "tests/support/scene_movies.h"

namespace test_support {

struct SceneRun {
    ProgramResult result;
    std::vector<std::string> events;  // "scene scene1", "shot 100 50 miss", ...
};

inline std::vector<std::string> TraceEvents(const std::string& trace) {
    std::vector<std::string> events;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        size_t blank = line.find(' ');
        events.push_back(blank == std::string::npos ? line : line.substr(blank + 1));
    }
    return events;
}

// Plays `scenes` (the scene file's text) with the given films and input script.
inline SceneRun RunScenes(const std::string& scenes, const std::vector<SceneMovie>& movies,
                          const std::string& script, const std::string& program = "game1",
                          const std::vector<std::string>& gameArgs = {}) {
    TempDir dir;
    ConfigLines config;
    WriteRunnableGame(dir, program == "game2" ? "DUSKRA2.CFG" : "DUSKRA.CFG", config, scenes);
    WriteSceneLibrary(dir, config.library, movies);
    SceneRun run;
    run.result = RunProgram(program, dir, gameArgs, script);
    run.events = TraceEvents(run.result.trace);
    return run;
}

}  // namespace test_support
