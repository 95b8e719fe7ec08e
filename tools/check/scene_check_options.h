// The scene checker's command line, read alike by the program that picks the game and by
// the checker of each game, through the tools' shared option reader.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "tools/command_line.h"

struct SceneCheckOptions {
    std::string dir;        // --dir: a whole game directory
    std::string sceneFile;  // or one scene file
    int game = 0;           // --game 1 or 2; 0 when not given
    std::string graph;      // --graph FILE.dot or FILE.svg
    bool allJumps = false;  // --all-jumps: the graph draws every rule jump on its own
    bool werror = false;    // warnings count as errors
    // --mem: the conventional memory the games are left, in KB, as the games' --mem
    uint32_t memKb = machine::kDefaultFreeConventionalKb;
};

// scenecheck with `run` as its work: the options, the help and the exit statuses (0 no
// error, 1 errors found, 2 a usage error) of every checker.
Tool SceneCheckTool(int (*run)(const CommandLine& line));

// Throws UsageError for options that do not make a check.
SceneCheckOptions ReadSceneCheckOptions(const CommandLine& line);

// The command line, without the program's name, that gives `options` back.
std::vector<std::string> SceneCheckArgs(const SceneCheckOptions& options);
