/*
 * Runs CheckMovieFile over each named file and prints what it finds, or one line saying that the
 * file plays. CheckCommand puts RunCheck in the command table together with its help, and the exit
 * status sums up the whole run.
 */
#include <cstdio>

#include "apps/mmtool/commands.h"
#include "tools/movie_check.h"

namespace {

int RunCheck(const CommandLine& line) {
    if (line.positionals().empty()) throw UsageError("no movie or library file given");
    bool clean = true;
    for (const std::string& path : line.positionals()) {
        std::vector<std::string> problems = CheckMovieFile(path);
        for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
        if (problems.empty())
            std::printf("%s: plays in the games\n", ShownName(path, false).c_str());
        // One bad file makes the run fail, but the files after it are still checked and reported.
        clean = clean && problems.empty();
    }
    return clean ? kExitDone : kExitFailed;
}

}  // namespace

ToolCommand CheckCommand() {
    return {"check",
            "FILE...",
            "reports every problem that keeps a movie or library from playing in the games",
            "A movie: its chunks, header, rate, window, frames, sound and palette chunks. A\n"
            "library: its directory, every movie in it, and whether each plays beside the\n"
            "first, whose window, video mode and sound the game keeps. Exit status 1 when a\n"
            "problem was found.\n",
            {},
            false,
            RunCheck};
}
