// The scene checker's command line, read alike by the program that picks the game and by
// the checker of each game.
#pragma once
#include <optional>
#include <string>

struct SceneCheckOptions {
    std::string dir;        // --dir: a whole game directory
    std::string sceneFile;  // or one scene file
    int game = 0;           // --game 1 or 2; 0 when not given
    std::string graph;      // --graph FILE.dot or FILE.svg
    bool werror = false;    // warnings count as errors
    bool help = false;
    bool version = false;
};

constexpr int kCheckClean = 0;
constexpr int kCheckFoundErrors = 1;
constexpr int kCheckUsageError = 2;

// Reads the options into `options`, and answers --help and --version itself. The exit
// status when that is all the program does (a usage error has had its message on standard
// error); nothing when the check is to be made.
std::optional<int> ReadSceneCheckCommand(int argc, char** argv, SceneCheckOptions* options);
