// Runs the real programs headless, as a player's session or a CI job would.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/test_files.h"
#include "tests/support/program_run.h"

namespace host {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
using test_support::ProgramResult;
using test_support::RunCommand;
using test_support::RunTool;

// The smallest game directory: a configuration naming a library and scene file and the mouse.
void MakeGameDir(const std::string& dir, const char* configName) {
    // Only the configuration is written; the library and scene file it names are not created here.
    WriteFile(dir + "/" + configName,
              "plain\nsample.lib\nsample.scn\n\nM\nA220 I7 D1 T1\n\n");
}

TEST(EndToEnd, FastRunsWithTheSameScriptGiveTheSameTraceAndOutput) {
    TempDir dir;
    MakeGameDir(dir.path().string(), "DUSKRA.CFG");
    WriteFile(dir.File("play.txt"),
              "# aim, shoot, reload, open the menu\n"
              "500 move 100 80\n600 click 160 100\n900 click 10 190 right\n"
              "1200 offscreen\n1300 press left\n1330 release left\n1500 key esc\n");
    ProgramResult runs[2];
    std::string traces[2];
    for (int i = 0; i < 2; ++i) {
        // Each run writes its own trace, so the second cannot overwrite the first before they are
        // compared.
        const std::string trace = dir.File("trace" + std::to_string(i) + ".txt");
        runs[i] = RunCommand({std::string(DUSK_BIN_DIR) + "/game1", "--headless",
                                            "--speed", "fast", "--until", "3000", "--dir",
                                            dir.path().string(), "--script",
                                            dir.File("play.txt"), "--trace", trace});
        traces[i] = ReadFile(trace);
    }
    // The two statuses are compared with each other and not with a fixed value, because this test
    // asks only that both runs end alike.
    EXPECT_EQ(runs[0].status, runs[1].status);
    EXPECT_EQ(runs[0].out, runs[1].out);
    EXPECT_EQ(runs[0].err, runs[1].err);
    EXPECT_EQ(traces[0], traces[1]);
    // Two empty traces would also be equal, so this makes sure that the runs got as far as tracing
    // the exit.
    EXPECT_NE(traces[0].find(" exit "), std::string::npos) << "the game's way out is traced";
}

TEST(EndToEnd, EveryProgramTellsItsHostOptionsAndRefusesBadOnes) {
    for (const char* program : {"game1", "game1b", "game2"}) {
        ProgramResult help = RunTool(std::string(program) + " --help");
        EXPECT_EQ(help.status, 0) << program;
        EXPECT_NE(help.out.find(std::string("Usage: ") + program), std::string::npos);
        EXPECT_NE(help.out.find("--until MS"), std::string::npos) << program;
        EXPECT_EQ(help.err, "") << program;

        ProgramResult bad =
            RunTool(std::string(program) + " --headless --speed slow");
        // A refused option gives status 2 and leaves standard output empty; the complaint goes to
        // standard error, led by the program's own name.
        EXPECT_EQ(bad.status, 2) << program;
        EXPECT_EQ(bad.out, "") << program;
        EXPECT_EQ(bad.err, std::string(program) + ": --speed slow: expected real or fast\n");
    }
}

// FFmpeg's libraries are the video file writer's, loaded only by a run that records one.
TEST(EndToEnd, OnlyARecordedVideoFileBringsInTheVideoWriter) {
    const std::string game = std::string(DUSK_BIN_DIR) + "/game1";
    // With this variable set, the dynamic loader lists the shared libraries the program needs and
    // exits without running it, as ldd does.
    ProgramResult loaded = RunCommand({"env", "LD_TRACE_LOADED_OBJECTS=1", game});
    EXPECT_EQ(loaded.status, 0);
    // Finding the C library proves that a list was printed at all; without that, the missing libav
    // below would mean nothing.
    EXPECT_NE(loaded.out.find("libc.so"), std::string::npos) << loaded.out;
    EXPECT_EQ(loaded.out.find("libav"), std::string::npos) << loaded.out;

    TempDir dir;
    // The list ends in --record without its value, so each copy below can append its own file
    // name.
    const std::vector<std::string> run = {game, "--headless", "--speed", "fast", "--until",
                                          "300", "--dir", std::string(DUSK_BIN_DIR) +
                                          "/../sample/game1", "--record"};
    std::vector<std::string> video = run;
    video.push_back(dir.File("run.mkv"));
    ProgramResult recorded = RunCommand(video);
    EXPECT_EQ(recorded.status, 0) << recorded.err;
    // These four bytes are the EBML header ID with which a Matroska file begins.
    EXPECT_EQ(ReadFile(dir.File("run.mkv")).substr(0, 4), "\x1A\x45\xDF\xA3")
        << "a Matroska file";

    // A container that takes no pictures fails in the writer, and the game says so.
    std::vector<std::string> sound = run;
    sound.push_back(dir.File("run.wav"));
    ProgramResult refused = RunCommand(sound);
    // This is the same status that a bad option gets, though here the options themselves parse and
    // the failure comes from the writer.
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("game1: --record " + dir.File("run.wav") + ": no video encoder"),
              std::string::npos)
        << refused.err;
}

}  // namespace
}  // namespace host
