// Runs a game program headless in a directory of the test's own, and keeps what it wrote.
#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace test_support {

struct ProgramResult {
    int status = -1;  // exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
    std::string trace;
};

// Runs the command `args` (the program's path first) in `cwd`, and keeps its exit status,
// standard output and standard error.
inline ProgramResult RunCommand(std::vector<std::string> args, const std::filesystem::path& cwd) {
    TempDir outputs;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t child = fork();
    if (child == 0) {
        int out = open(outputs.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(outputs.File("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        if (chdir(cwd.c_str()) != 0) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    ProgramResult result;
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.out = outputs.Read("out");
    result.err = outputs.Read("err");
    return result;
}

// Runs DUSK_BIN_DIR/program headless and fast on game directory `dir` with the game's own
// arguments after the host's; `script` (if not empty) is played as the input script.
inline ProgramResult RunProgram(const std::string& program, const TempDir& dir,
                                const std::vector<std::string>& gameArgs = {},
                                const std::string& script = "") {
    TempDir outputs;
    std::vector<std::string> args = {std::string(DUSK_BIN_DIR) + "/" + program, "--headless",
                                     "--speed", "fast", "--dir", dir.path().string(),
                                     "--trace", outputs.File("trace")};
    if (!script.empty()) {
        outputs.Write("script", script);
        args.push_back("--script");
        args.push_back(outputs.File("script"));
    }
    args.insert(args.end(), gameArgs.begin(), gameArgs.end());
    ProgramResult result = RunCommand(args, dir.path());
    result.trace = outputs.Read("trace");
    return result;
}

struct CommandResult {
    int status = -1;  // exit status, or -1 when the command did not exit normally
    std::string out;
    std::string err;
};

// Runs a shell command line with standard output and error kept in files of `scratch`.
inline CommandResult RunCommand(const TempDir& scratch, const std::string& command) {
    int status = std::system((command + " >" + scratch.File("command.out") + " 2>" +
                              scratch.File("command.err") + " </dev/null")
                                 .c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, scratch.Read("command.out"),
            scratch.Read("command.err")};
}

// The same for one of the built programs: "mmtool info x.mm".
inline CommandResult RunTool(const TempDir& scratch, const std::string& commandLine) {
    return RunCommand(scratch, std::string(DUSK_BIN_DIR) + "/" + commandLine);
}

}  // namespace test_support
