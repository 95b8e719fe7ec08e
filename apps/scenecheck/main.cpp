// scenecheck: picks the game (--game, or the configuration file the directory holds) and
// hands the command line to that game's checker, which is linked with the game's own
// rules and tables (each game's program links one game, and so does each checker).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/check/scene_check_options.h"

namespace {

std::string Folded(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// 1 or 2 by the configuration file in the directory (its name in any letter case, as DOS
// finds it); 0 after a message when that does not tell.
int GameOfDirectory(const std::string& dir) {
    namespace fs = std::filesystem;
    bool first = false, second = false;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
        std::string name = Folded(entry.path().filename().string());
        first = first || name == "duskra.cfg";
        second = second || name == "duskra2.cfg";
    }
    if (error) {
        std::fprintf(stderr, "scenecheck: cannot read the directory %s\n", dir.c_str());
    } else if (first == second) {
        std::fprintf(
            stderr, "scenecheck: %s holds %s: --game says which game it is\n", dir.c_str(),
            first ? "both DUSKRA.CFG and DUSKRA2.CFG" : "neither DUSKRA.CFG nor DUSKRA2.CFG");
    }
    return first == second || error ? 0 : first ? 1 : 2;
}


// Hands the check to the chosen game's checker, which replaces this program.
int StartGamesChecker(const CommandLine& line) {
    SceneCheckOptions options = ReadSceneCheckOptions(line);
    if (options.game == 0) options.game = GameOfDirectory(options.dir);
    if (options.game == 0) return kExitUsage;

    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string checker =
        (self.parent_path() / ("scenecheck-game" + std::to_string(options.game))).string();
    std::vector<std::string> args = SceneCheckArgs(options);
    args.insert(args.begin(), checker);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(checker.c_str(), argv.data());
    std::fprintf(stderr, "scenecheck: cannot start %s\n", checker.c_str());
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) { return RunTool(SceneCheckTool(StartGamesChecker), argc, argv); }
