// mmtool-game1b: plays a film through the player with the single-cycle sound of game1b, for
// `mmtool check`, and prints the first frame that would wait for sound.
#include <cstdio>

#include "tools/check/sound_wait_check.h"
#include "tools/command_line.h"
#include "tools/film/movie_render.h"

namespace {

// Prints the first wait, or nothing when the film never waits. Both end with kExitDone, so a
// caller has to read the output to tell them apart.
int RunPlay(const CommandLine& line) {
    if (line.positionals().size() != 1) throw UsageError("one movie or library file is needed");
    // Taken from a default RenderRequest, so this tool and the check command start from the same
    // memory size.
    uint32_t kb = RenderRequest{}.freeConventionalKb;
    if (auto text = line.Value("mem")) kb = uint32_t(ParseNumber("mem", *text, 0, 636));
    // The scene goes on as an optional: it stays empty when --scene is not given.
    std::string wait = FirstSoundWait(line.positionals()[0], line.Value("scene"), kb);
    if (!wait.empty()) std::printf("%s\n", wait.c_str());
    return kExitDone;
}

}  // namespace

// The tool has a single command, so its name is left unset and only the synopsis, help, options
// and function are filled in.
int main(int argc, char** argv) {
    ToolCommand play;
    play.synopsis = "[--mem KB] [--scene NAME] FILE";
    play.summary = "plays a film as game1b does and names the first frame that would wait for sound";
    play.details =
        "Plays the movie, or the library's entry NAME, through the player with game1b's\n"
        "single-cycle sound, and prints the first frame that would wait for sound, if any.\n"
        "mmtool check starts it.\n";
    play.options = {{"mem", 0, "KB", "free conventional memory when the game starts, 0 to 636; 600"},
                    {"scene", 0, "NAME", "the library's entry, named as a scene"}};
    play.run = RunPlay;
    const Tool tool{"mmtool-game1b",
                    "plays a film as game1b does and names the first frame that would wait for sound",
                    {play}};
    return RunTool(tool, argc, argv);
}
