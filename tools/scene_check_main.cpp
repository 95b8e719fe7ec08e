/*
 * Runs the scene check from the command line: it sets up a PC for the game's directory, checks one
 * scene file or the whole directory, prints the findings and, if asked, writes the scene graph.
 * The PC must be built before either check, which works on the current machine. Findings and model
 * are filled by the check and then read by the printing and the graph.
 */
#include "tools/scene_check_main.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "machine/standard_pc.h"
#include "tools/game_dir_check.h"
#include "tools/scene_check.h"
#include "tools/scene_check_options.h"
#include "tools/scene_graph.h"

extern char** environ;

namespace {

// Graphviz draws the picture; the graph itself needs none of it.
int WriteGraph(const std::string& path, const SceneFileModel& model) {
    // For "map.svg" the graph goes to "map.svg.dot", which is removed once dot is done; other
    // names, a bare ".svg" included, receive the graph text itself.
    bool svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
    std::string dotPath = svg ? path + ".dot" : path;
    {
        std::ofstream out(dotPath, std::ios::binary);
        WriteSceneGraph(out, SceneEdges(model));
        // A failed open shows here too, since the stream then stays in its failed state.
        if (!out.flush()) {
            std::fprintf(stderr, "scenecheck: cannot write %s\n", dotPath.c_str());
            return kExitUsage;
        }
    }
    if (!svg) return kExitDone;
    // dot is started without a shell, so no file name can become part of a command.
    std::string outputOption = "-o" + path;
    char* argv[] = {const_cast<char*>("dot"), const_cast<char*>("-Tsvg"), outputOption.data(),
                    dotPath.data(), nullptr};
    pid_t child = 0;
    int status = -1;
    if (posix_spawnp(&child, "dot", nullptr, nullptr, argv, environ) != 0) {
        std::remove(dotPath.c_str());
        std::fprintf(stderr,
                     "scenecheck: drawing %s needs Graphviz's dot (apt-get install graphviz); "
                     "--graph FILE.dot writes the graph without it\n",
                     path.c_str());
        return kExitUsage;
    }
    // A signal can interrupt the wait, so it is repeated. On another failure `status` keeps its
    // -1, which does not count as a normal exit below.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    std::remove(dotPath.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "scenecheck: dot could not draw %s\n", path.c_str());
        return kExitUsage;
    }
    return kExitDone;
}

int CheckGame(const CommandLine& line) {
    const SceneCheckOptions options = ReadSceneCheckOptions(line);
    namespace fs = std::filesystem;
    // "game/scenes.txt" gives "game"; a bare file name has no parent, hence the "." below.
    fs::path where =
        options.dir.empty() ? fs::path(options.sceneFile).parent_path() : fs::path(options.dir);
    if (where.empty()) where = ".";
    std::error_code error;
    if (!fs::is_directory(where, error)) {
        std::fprintf(stderr, "scenecheck: %s is no directory\n", where.string().c_str());
        return kExitUsage;
    }
    machine::StandardPcConfig config;
    config.machine.gameDir = where.string();
    config.machine.freeConventionalKb = options.memKb;
    machine::BuildStandardPc(config);

    Findings findings;
    SceneFileModel model;
    if (options.dir.empty()) {
        // The bare name is looked up in the game directory, which is this file's parent; the path
        // as the user gave it serves the messages.
        std::string name = fs::path(options.sceneFile).filename().string();
        CheckSceneFile(name, options.sceneFile, findings, model);
    } else {
        CheckGameDirectory(options.dir, findings, model);
    }
    findings.Print(std::cout);
    std::cout.flush();
    if (!options.graph.empty()) {
        int status = WriteGraph(options.graph, model);
        // A graph that could not be made decides the exit status, even when the check found
        // errors; those are already printed.
        if (status != kExitDone) return status;
    }
    bool failed = findings.Count(Severity::kError) > 0 ||
                  (options.werror && findings.Count(Severity::kWarning) > 0);
    return failed ? kExitFailed : kExitDone;
}

}  // namespace

int SceneCheckMain(int argc, char** argv) { return RunTool(SceneCheckTool(CheckGame), argc, argv); }
