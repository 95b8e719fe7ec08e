// The second game's program, run headless: its own texts, its configuration file, no
// command line, and scene-file errors told only as corrupt data.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_files.h"
#include "tests/support/program_run.h"

namespace {
using test_support::ConfigLines;
using test_support::ConfigText;
using test_support::ProgramResult;
using test_support::RunProgram;
using test_support::TempDir;

const char kTitle[] = "Duskrider II Version 2.0\nCopyright (C) Corvanta\n";
const char kLoading[] = "Loading game, please wait...\n";
// Stands in for the detailed messages of the first game: no line number, word or file name is
// given.
const char kCorrupt[] = "Scene Data Corrupt, please contact Corvanta\n";

// As in the first game, no assets are needed, because the scene file is read before them.
ProgramResult RunWithScene(const std::string& scene) {
    TempDir dir;
    dir.Write("DUSKRA2.CFG", ConfigText({}));
    dir.Write("game.scn", scene);
    return RunProgram("game2", dir);
}

TEST(Game2Program, ReadsItsOwnConfigurationFile) {
    TempDir dir;
    // Only the first game's configuration is present, so falling back to it would get past the
    // expected message.
    dir.Write("DUSKRA.CFG", ConfigText({}));
    ProgramResult r = RunProgram("game2", dir);
    EXPECT_EQ(r.out, std::string(kTitle) +
                         "Cannot open file DUSKRA2.CFG, Run Install\n"
                         "Game must be run from non-ROM drive\n\n");
    EXPECT_EQ(r.status, 1);
}

TEST(Game2Program, IgnoresItsArgumentsAndRunsToTheClosingLine) {
    TempDir dir;
    test_support::WriteRunnableGame(dir, "DUSKRA2.CFG");
    // The first game would print its usage for -^ and end there. Here the run must go on to the
    // closing line, and -sother must not replace the configured scene.
    ProgramResult r = RunProgram("game2", dir, {"-^", "-sother"});
    EXPECT_EQ(r.out, std::string(kTitle) + kLoading + "Thank you for playing Duskrider II\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.trace.find(" exit 0\n"), std::string::npos) << r.trace;
}

TEST(Game2Program, BadDeviceLetterHasTheSameMessage) {
    TempDir dir;
    ConfigLines config;
    // One letter is enough here, as the first game's tests go through the others.
    config.device = "k";
    dir.Write("DUSKRA2.CFG", ConfigText(config));
    ProgramResult r = RunProgram("game2", dir);
    EXPECT_EQ(r.out, std::string(kTitle) + "Bad input device defined in config, Run Setup\n");
    EXPECT_EQ(r.status, 1);
}

TEST(Game2Program, SceneFileErrorsSayOnlyThatTheDataIsCorrupt) {
    // One example for each kind of fault: early end, bad number, unknown word, unknown op, missing
    // message group, NUL byte, overlong token, overlong name and a zone chain that loops. The NUL
    // case gives its length of 13 so that the bytes after the NUL are kept.
    const std::string scenes[] = {
        "SCENE scene1 1 100\n;\nSTART scene1\nEND",
        "SCENE scene1 one 100\n",
        "BOGUS\n",
        "SCENE s 1 2 PREOP NOPE 0\n",
        "ZONE z 1 2 RECT 1 2 3 4 s 0 KILLMAN 0\n",  // the first game's op only
        "SCENE s 1 2 SHOWMSG DEFAULT none\n",
        std::string("SCENE s\0 1 2\n", 13),
        "SCENE " + std::string(300, 'x') + "\n",
        "START " + std::string(77, 's') + "\n",
        "ZONE z 1 2 NEXT z ;\nSCENE scene1 1 9 ZONES z ;\nSTART scene1\nEND\n",
    };
    for (const std::string& scene : scenes) {
        ProgramResult r = RunWithScene(scene);
        EXPECT_EQ(r.out, std::string(kTitle) + kLoading + kCorrupt) << scene;
        EXPECT_EQ(r.err, "") << scene;
        EXPECT_EQ(r.status, 1) << scene;
    }
}

TEST(Game2Program, ReferenceCheckListsOnStandardErrorThenReportsCorruptData) {
    ProgramResult r = RunWithScene("SCENE scene1 1 100 NEXT scene2 ;\nEND\n");
    // The details still reach standard error here; only the line on standard output is replaced by
    // the general one.
    EXPECT_EQ(r.err,
              "No startscene specified\n"
              "scene scene2 has been referenced, but not initd\n");
    EXPECT_EQ(r.out, std::string(kTitle) + kLoading + kCorrupt);
    EXPECT_EQ(r.status, 1);
}

TEST(Game2Program, MissingSceneFileNamesTheFile) {
    TempDir dir;
    dir.Write("DUSKRA2.CFG", ConfigText({}));
    ProgramResult r = RunProgram("game2", dir);
    // A file that cannot be opened is not treated as corrupt data, so it keeps the message that
    // names it.
    EXPECT_EQ(r.out, std::string(kTitle) + kLoading + "Cannot open file game.scn, Scene File\n");
    EXPECT_EQ(r.status, 1);
}

}  // namespace

namespace {

// The second game says what went wrong with the library and nothing more.
TEST(Game2Assets, LibraryFailureMessageStandsAlone) {
    test_support::TempDir dir;
    test_support::WriteRunnableGame(dir, "DUSKRA2.CFG");
    std::filesystem::remove(dir.File("game.lib"));
    test_support::ProgramResult r = test_support::RunProgram("game2", dir);
    EXPECT_NE(r.out.find("Library file missing, please rerun setup\n"), std::string::npos) << r.out;
    // The first game puts the library's name after this message, so the whole output is searched
    // to show that it is absent here.
    EXPECT_EQ(r.out.find("game.lib"), std::string::npos) << r.out;
    EXPECT_EQ(r.status, 1);
}

// Every level cue is the skull's: the level files need not be there.
TEST(Game2Assets, LevelSoundsAreTheSkullsSound) {
    test_support::TempDir dir;
    test_support::WriteRunnableGame(dir, "DUSKRA2.CFG");
    // The first game stops with an error when marshall.8b is missing. Status 0 without these three
    // files shows that the second game does not need them.
    for (const char* name : {"deputy.8b", "sheriff.8b", "marshall.8b"})
        std::filesystem::remove(dir.File(name));
    EXPECT_EQ(test_support::RunProgram("game2", dir).status, 0);
}

}  // namespace
