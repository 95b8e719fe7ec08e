// Runs the build's programs, and others, without a shell, and keeps what they wrote.
#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Runs `args` (a program's path, or a name found on PATH, first) in `cwd` with no input, and
// keeps its exit status, standard output and standard error. No shell comes between.
inline ProgramResult RunCommand(
    std::vector<std::string> args,
    const std::filesystem::path& cwd = std::filesystem::current_path()) {
    TempDir outputs;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t child = fork();
    if (child == 0) {
        int in = open("/dev/null", O_RDONLY);
        int out = open(outputs.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(outputs.File("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (chdir(cwd.c_str()) != 0) _exit(126);
        execvp(argv[0], argv.data());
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

// One of the built programs with its arguments, written as one line of words separated by
// spaces ("mmtool info /tmp/x.mm"; no word holds a space), run as RunCommand runs it.
inline ProgramResult RunTool(const std::string& commandLine,
                             const std::filesystem::path& cwd = std::filesystem::current_path()) {
    std::vector<std::string> args;
    std::istringstream words(commandLine);
    for (std::string word; words >> word;) args.push_back(word);
    if (!args.empty()) args[0] = std::string(DUSK_BIN_DIR) + "/" + args[0];
    return RunCommand(args, cwd);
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

}  // namespace test_support
