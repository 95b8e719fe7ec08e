// samplegame: writes the demo game of one of the programs into a directory.
#include <filesystem>
#include <iostream>

#include "tools/command_line.h"
#include "tools/demo/sample_game.h"

namespace {

int RunSampleGame(const CommandLine& line) {
    const std::vector<std::string>& args = line.positionals();
    // The program number is compared as text, so 01 is refused too; past this test args[0] is
    // exactly 1 or 2.
    if (args.size() != 2 || (args[0] != "1" && args[0] != "2"))
        throw UsageError("needs 1 or 2 and a DIRECTORY");
    DemoVoice voice;
    voice.speech = line.Has("speech");
    // Missing speech is no failure: after the message the flag is cleared and the game is made
    // without spoken lines. SpeechAvailable is asked only when --speech was given.
    if (voice.speech && !SpeechAvailable()) {
        std::cerr << "samplegame: espeak-ng is not installed; the films have no spoken lines\n";
        voice.speech = false;
    }
    // The whole game is made in memory first, which gives the names of all outputs before the
    // first one is written.
    std::vector<SampleFile> files = SampleGame(args[0] == "1" ? 1 : 2, voice);
    std::vector<std::string> outputs;
    for (const SampleFile& file : files)
        outputs.push_back((std::filesystem::path(args[1]) / file.name).string());
    if (!MayWrite(outputs, {}, ExistingOutputPolicy(line))) return kExitDone;
    // outputs was filled in the order of files, so index i is the same file in both; a refusal
    // above leaves the directory as it was.
    for (size_t i = 0; i < files.size(); ++i) WriteFileBytes(outputs[i], files[i].bytes);
    return kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
    const Tool samplegame{"samplegame",
                          "writes the demo game of one of the programs",
                          {{"",
                            "1|2 DIRECTORY",
                            "Writes the demo game of game1 (1) or game2 (2) into DIRECTORY (made",
                            "when missing): film with its sound, assets, configuration and scene\n"
                            "file.\n",
                            {{"speech", 0, "",
                              "spoken lines in a few films and the level cues, made with "
                              "espeak-ng (without it: none)"}},
                            true,
                            RunSampleGame}}};
    return RunTool(samplegame, argc, argv);
}
