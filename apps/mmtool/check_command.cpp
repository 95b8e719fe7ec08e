/*
 * Checks films one by one and prints a line for each problem, or one line saying that the film
 * plays. The file itself is examined first; only when that finds nothing is it played, once for
 * each memory size, to look for frames that wait for sound. Both kinds of problem go into one
 * list, which decides the printed lines and the exit status.
 */
#include <cstdio>

#include "apps/mmtool/commands.h"
#include "tools/check/movie_check.h"
#include "tools/check/sound_wait_check.h"
#include "tools/film/movie_render.h"

namespace {

int RunCheck(const CommandLine& line) {
    if (line.positionals().empty()) throw UsageError("no movie or library file given");
    // The game's default memory, and the size asked for too.
    std::vector<uint32_t> memories = {RenderRequest{}.freeConventionalKb};
    // --mem adds a second size and does not replace the default. A value equal to the default is
    // dropped, or the same waits would be listed twice.
    if (auto text = line.Value("mem")) {
        uint32_t kb = uint32_t(ParseNumber("mem", *text, 0, 636));
        if (kb != memories[0]) memories.push_back(kb);
    }
    bool clean = true;
    for (const std::string& path : line.positionals()) {
        // The list is tested once, before the loop over memory sizes, so waits found at the first
        // size do not stop the film from being played at the second.
        std::vector<std::string> problems = CheckMovieFile(path);
        // Only a film the games take can be played to see whether its sound keeps up.
        if (problems.empty())
            for (uint32_t kb : memories)
                for (const std::string& wait : FindSoundWaits(path, kb)) problems.push_back(wait);
        for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
        if (problems.empty())
            std::printf("%s: plays in the games\n", ShownName(path, false).c_str());
        // Once false it stays false, but the remaining files are still checked: one bad film among
        // three gives kExitFailed after all three are reported.
        clean = clean && problems.empty();
    }
    return clean ? kExitDone : kExitFailed;
}

}  // namespace

ToolCommand CheckCommand() {
    return {"check",
            "[--mem KB] FILE...",
            "reports every problem that keeps a movie or library from playing in the games",
            "A movie: its chunks, header, rate, window, frames, sound and palette chunks. A\n"
            "library: its directory, every movie in it, and whether each plays beside the\n"
            "first, whose window, video mode and sound the game keeps. A film without such\n"
            "problems is then played through the game's player, at the games' default free\n"
            "memory and at --mem, to find a frame that would wait for its sound (frame and\n"
            "time). Exit status 1 when a problem was found.\n",
            {{"mem", 0, "KB", "free conventional memory to play at too, 0 to 636"}},
            false,
            RunCheck};
}
