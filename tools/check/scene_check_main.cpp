/*
 * Runs one check from parsed options to exit status. The options pick the game directory and the
 * free memory, the machine is built from them, and either the lone scene file or the whole
 * directory is then checked, filling a list of findings and a model of the scenes. The findings
 * are printed first; the graph, when asked for, is drawn from the same model afterwards. A graph
 * that cannot be drawn decides the exit status, otherwise the findings do.
 */
#include "tools/check/scene_check_main.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "machine/standard_pc.h"
#include "tools/check/game_dir_check.h"
#include "tools/check/scene_check.h"
#include "tools/check/scene_check_options.h"
#include "tools/check/scene_graph.h"
#include "tools/file_bytes.h"

extern char** environ;

namespace {

// A file of the system's temporary folder, removed when this goes.
class TemporaryFile {
public:
    explicit TemporaryFile(const char* suffix) {
        path_ = (std::filesystem::temp_directory_path() / "scenecheck-XXXXXX").string() + suffix;
        // mkstemps creates the file and fills in the six X's within path_ itself; the suffix
        // length, 4 for .dot, tells it to leave the ending alone.
        int fd = mkstemps(path_.data(), int(std::strlen(suffix)));
        if (fd < 0) throw std::runtime_error(path_ + ": " + std::strerror(errno));
        // Only the name is needed from here on, since the file is opened again by path.
        close(fd);
    }
    ~TemporaryFile() { std::remove(path_.c_str()); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    std::string& path() { return path_; }

private:
    std::string path_;
};

// Graphviz draws the picture; the graph itself needs none of it. Either is written to the
// file given only when whole, so a folder that cannot take it is told by that file's name.
int WriteGraph(const SceneCheckOptions& options, const SceneFileModel& model) {
    const std::string& path = options.graph;
    std::ostringstream graph;
    WriteSceneGraph(graph, SceneEdges(model), options.allJumps);
    const std::string dotText = graph.str();
    bool svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
    if (!svg) {
        WriteFileBytes(path, Bytes(dotText.begin(), dotText.end()));
        return kExitDone;
    }
    // Both files go on each way out of the function, by return or by exception.
    TemporaryFile dotFile(".dot"), svgFile(".svg");
    WriteFileBytes(dotFile.path(), Bytes(dotText.begin(), dotText.end()));
    // dot is started without a shell, so no file name can become part of a command.
    std::string outputOption = "-o" + svgFile.path();
    char* argv[] = {const_cast<char*>("dot"), const_cast<char*>("-Tsvg"), outputOption.data(),
                    dotFile.path().data(), nullptr};
    pid_t child = 0;
    int status = -1;
    if (posix_spawnp(&child, "dot", nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr,
                     "scenecheck: drawing %s needs Graphviz's dot (apt-get install graphviz); "
                     "--graph FILE.dot writes the graph without it\n",
                     path.c_str());
        return kExitUsage;
    }
    // A signal may interrupt the wait before dot has ended; on any other failure status keeps its
    // -1, which does not read as a normal exit.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "scenecheck: dot could not draw %s\n", path.c_str());
        return kExitUsage;
    }
    WriteFileBytes(path, ReadFileBytes(svgFile.path()));
    return kExitDone;
}

int CheckGame(const CommandLine& line) {
    const SceneCheckOptions options = ReadSceneCheckOptions(line);
    namespace fs = std::filesystem;
    fs::path where =
        options.dir.empty() ? fs::path(options.sceneFile).parent_path() : fs::path(options.dir);
    // A bare name such as game.scn has no parent path, so it means the current directory.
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
        std::string name = fs::path(options.sceneFile).filename().string();
        CheckSceneFile(name, options.sceneFile, findings, model);
    } else {
        CheckGameDirectory(options.dir, findings, model);
    }
    findings.Print(std::cout);
    // Flushed so that the report comes out ahead of whatever the graph step writes to standard
    // error.
    std::cout.flush();
    if (!options.graph.empty()) {
        int status = WriteGraph(options, model);
        if (status != kExitDone) return status;
    }
    // With --werror, no errors and one warning still fail; without it, the same findings pass.
    bool failed = findings.Count(Severity::kError) > 0 ||
                  (options.werror && findings.Count(Severity::kWarning) > 0);
    return failed ? kExitFailed : kExitDone;
}

}  // namespace

int SceneCheckMain(int argc, char** argv) { return RunTool(SceneCheckTool(CheckGame), argc, argv); }
