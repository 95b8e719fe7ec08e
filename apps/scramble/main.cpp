// scramble: scrambles or unscrambles a configuration, scene or state file.
#include "tools/assets/scramble_file.h"
#include "tools/command_line.h"

namespace {

// There is no option for the direction: the substitution undoes itself, so the same run serves to
// scramble and to unscramble.
int RunScramble(const CommandLine& line) {
    const std::vector<std::string>& files = line.positionals();
    // Only exactly two names pass; three or more get the second message.
    if (files.size() != 2) throw UsageError(files.size() < 2 ? "needs IN and OUT" : "too many files");
    if (!MayWrite({files[1]}, {files[0]}, ExistingOutputPolicy(line))) return kExitDone;
    ScrambleOptions options;
    options.keepFirstLine = line.Has("config");
    std::string error;
    // ScrambleFile tells of a failure by returning false with a text in error; throwing it keeps a
    // failed run from ending with kExitDone.
    if (!ScrambleFile(files[0], files[1], options, &error)) throw std::runtime_error(error);
    return kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
    const Tool scramble{
        "scramble",
        "scrambles or unscrambles a configuration, scene or state file",
        {{"",
          "[--config] IN OUT",
          "Scrambles IN into OUT with the games' substitution, or unscrambles a scrambled IN",
          "(the substitution is its own inverse). Line ends stay as they are.\n",
          {{"config", 0, "", "keep the first line plain, as a configuration file needs"}},
          true,
          RunScramble}}};
    return RunTool(scramble, argc, argv);
}
