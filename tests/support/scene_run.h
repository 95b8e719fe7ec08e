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

// Start-up fades the background in over 65 retraces before the first scene opens: the
// scripts of these tests count their times from the end of that.
constexpr long kStartUpFadeMs = 927;

// The script (or trace) with every event's time moved `ms` later.
inline std::string DelayScript(const std::string& script, long ms) {
    std::istringstream lines(script);
    std::string delayed;
    for (std::string line; std::getline(lines, line);) {
        size_t blank = line.find(' ');
        bool timed =
            !line.empty() && line[0] >= '0' && line[0] <= '9' && blank != std::string::npos;
        delayed += timed
                       ? std::to_string(std::stol(line.substr(0, blank)) + ms) + line.substr(blank)
                       : line;
        delayed += "\n";
    }
    return delayed;
}

// Plays `scenes` (the scene file's text) with the given films and input script, timed from
// the end of start-up, and the trace's times too.
inline SceneRun RunScenes(const std::string& scenes, const std::vector<SceneMovie>& movies,
                          const std::string& script, const std::string& program = "game1",
                          const std::vector<std::string>& gameArgs = {}) {
    TempDir dir;
    ConfigLines config;
    WriteRunnableGame(dir, program == "game2" ? "DUSKRA2.CFG" : "DUSKRA.CFG", config, scenes);
    WriteSceneLibrary(dir, config.library, movies);
    SceneRun run;
    run.result = RunProgram(program, dir, gameArgs, DelayScript(script, kStartUpFadeMs));
    run.result.trace = DelayScript(run.result.trace, -kStartUpFadeMs);
    run.events = TraceEvents(run.result.trace);
    return run;
}

}  // namespace test_support

namespace test_support {

// The virtual time of the first trace line holding `event`, or -1.
inline long EventTime(const std::string& trace, const std::string& event) {
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        size_t blank = line.find(' ');
        if (blank != std::string::npos && line.substr(blank + 1) == event)
            return std::stol(line.substr(0, blank));
    }
    return -1;
}

// The events that name a scene or a shot, in order.
inline std::vector<std::string> ScenesAndShots(const std::vector<std::string>& events) {
    std::vector<std::string> kept;
    for (const std::string& e : events)
        if (e.rfind("scene ", 0) == 0 || e.rfind("shot ", 0) == 0) kept.push_back(e);
    return kept;
}

}  // namespace test_support
