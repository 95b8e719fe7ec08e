// The first game's program, run headless: its messages, their streams and exit statuses.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_files.h"
#include "tests/support/program_run.h"

namespace {
using test_support::ConfigLines;
using test_support::ConfigText;
using test_support::kMinimalScene;
using test_support::ProgramResult;
using test_support::RunProgram;
using test_support::TempDir;
using test_support::WriteRunnableGame;

// Kept apart from kLoading because the title appears before the configuration is read and the
// loading line only after it has been accepted. Which of the two a test expects therefore shows
// how far the program got.
const char kTitle[] = "Duskrider Version 2.00\nCopyright (C) Corvanta\n";
const char kLoading[] = "Loading game, please wait...\n";

// No assets are written. The scene file is read before them, so a faulty scene ends the run before
// a missing picture or sound could be reported.
ProgramResult RunWithScene(const std::string& scene) {
    TempDir dir;
    dir.Write("DUSKRA.CFG", ConfigText({}));
    dir.Write("game.scn", scene);
    return RunProgram("game1", dir);
}

TEST(Game1Program, MissingConfigurationEndsAfterTheTitleLinesWithStatus1) {
    TempDir dir;
    ProgramResult r = RunProgram("game1", dir);
    EXPECT_EQ(r.out, std::string(kTitle) +
                         "Cannot open file DUSKRA.CFG, Run Install\n"
                         "Game must be run from non-ROM drive\n\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 1);
    // The trace must record the same status that the process returned.
    EXPECT_NE(r.trace.find(" exit 1\n"), std::string::npos) << r.trace;
}

TEST(Game1Program, ValidFilesRunToTheClosingLine) {
    // Both builds of the first game must give the same output and status.
    for (const char* program : {"game1", "game1b"}) {
        TempDir dir;
        WriteRunnableGame(dir, "DUSKRA.CFG");
        ProgramResult r = RunProgram(program, dir);
        EXPECT_EQ(r.out, std::string(kTitle) + kLoading + "Thank you for playing Duskrider I\n")
            << program;
        EXPECT_EQ(r.err, "") << program;
        EXPECT_EQ(r.status, 0) << program;
        EXPECT_NE(r.trace.find(" exit 0\n"), std::string::npos) << r.trace;
    }
}

TEST(Game1Program, BadDeviceLettersEndTheProgram) {
    // The letters j, k and l are refused here even though -j, -k and -l are command-line options.
    // X is an unknown letter and the empty string leaves the line blank. Each run ends before the
    // loading line, so no scene file is needed.
    for (const char* letter : {"j", "k", "l", "X", ""}) {
        TempDir dir;
        ConfigLines config;
        config.device = letter;
        dir.Write("DUSKRA.CFG", ConfigText(config));
        ProgramResult r = RunProgram("game1", dir);
        EXPECT_EQ(r.out, std::string(kTitle) + "Bad input device defined in config, Run Setup\n")
            << "letter '" << letter << "'";
        EXPECT_EQ(r.status, 1);
    }
}

TEST(Game1Program, OverlongConfigurationLineIsRefusedWithItsNumber) {
    TempDir dir;
    ConfigLines config;
    // The limit of 79 counts the line's ending too, so 77 characters would be the longest name
    // that fits.
    config.library = std::string(78, 'x');  // 78 characters and CR LF: 80 bytes
    dir.Write("DUSKRA.CFG", ConfigText(config));
    ProgramResult r = RunProgram("game1", dir);
    EXPECT_EQ(r.out, std::string(kTitle) + "Line 2 of DUSKRA.CFG is longer than 79 bytes\n");
    EXPECT_EQ(r.status, 1);
}

TEST(Game1Program, UsageOptionPrintsTheUsageAndEndsWithStatus0) {
    TempDir dir;
    dir.Write("DUSKRA.CFG", ConfigText({}));
    // The -s name is far too long, yet no complaint is expected: -^ ends the program before the
    // next option is looked at.
    ProgramResult r = RunProgram("game1", dir, {"-^", "-s" + std::string(200, 'x')});
    EXPECT_EQ(r.out, std::string(kTitle) +
                         "Usage: " DUSK_BIN_DIR "/game1\n"
                         "\t-m\tUse Mouse for input(default)\n"
                         "\t-j\tUse Joystick for input\n"
                         "\t-k\tUse Keyboard for input\n"
                         "\t-l\tUse Lightgun for input\n"
                         "\t-f<fname> Load Library file <fname>.lib\n"
                         "\t-s<sname> Load Scene file <fname>.scn\n"
                         "\t-r\tShow Rectangles for shots\n"
                         "\t-b<fname> Use buffer file <fname>.buf\n"
                         "\t-n<readlen> change default size per read\n"
                         "\t-^\tPrint this message\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.trace.find(" exit 0\n"), std::string::npos) << r.trace;
}

TEST(Game1Program, OptionsBeforeTheUsageOptionAreApplied) {
    TempDir dir;
    dir.Write("DUSKRA.CFG", ConfigText({}));
    // The same two options in the other order. The name is one character over the limit of 75, and
    // because options are handled from left to right the error comes before the usage text.
    ProgramResult r = RunProgram("game1", dir, {"-s" + std::string(76, 'x'), "-^"});
    EXPECT_EQ(r.out, std::string(kTitle) + "Name in option -s is longer than 75 characters\n");
    EXPECT_EQ(r.status, 1);
}

TEST(Game1Program, SceneFileNamedByOptionIsRead) {
    TempDir dir;
    ConfigLines config;
    // With no scene named in the configuration, the name has to come from the command line.
    config.scene = "";
    WriteRunnableGame(dir, "DUSKRA.CFG", config);
    dir.Write("one.scn", kMinimalScene);
    // Of the two scene names, one.scn is the file written here, and it belongs to the later -s
    // option, which must replace the earlier one.
    ProgramResult r = RunProgram("game1", dir, {"-fone", "-stwo", "-sone", "-ftwo"});
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST(Game1Program, MissingSceneFileIsFatal) {
    TempDir dir;
    dir.Write("DUSKRA.CFG", ConfigText({}));
    ProgramResult r = RunProgram("game1", dir);
    // The loading line is already out, so the scene file is opened after the configuration and the
    // options have been accepted.
    EXPECT_EQ(r.out, std::string(kTitle) + kLoading + "Cannot open file game.scn, Scene File\n");
    EXPECT_EQ(r.status, 1);
}

struct SceneErrorCase {
    const char* what;
    // A std::string rather than a C string, because one case holds a NUL byte and would otherwise
    // be cut off there.
    std::string scene;
    // What follows the title and loading lines; the test adds those itself.
    std::string message;
};

TEST(Game1Program, SceneFileErrorsAreFatalWithTheirMessages) {
    // Names have their own limits below the 255 characters of a token: 76 for a scene and 79 for a
    // zone, each tried with one more. The NUL case gives its length of 19, since the string would
    // otherwise end at the NUL. The FFh case splits its literal because the E of END would be read
    // as another hex digit.
    const SceneErrorCase cases[] = {
        {"END without a line feed", "SCENE scene1 1 100\n;\nSTART scene1\nEND",
         "GetString: Early EOF at line 4\n"},
        {"no END", "SCENE scene1 1 100\n;\nSTART scene1\n", "GetString: Early EOF at line 4\n"},
        {"FFh ends the data", "SCENE scene1 1 100\n;\nSTART scene1\n\xff" "END\n",
         "GetString: Early EOF at line 4\n"},
        {"not a number", "SCENE scene1 one 100\n;\n", "GetInt: Argument not an number at line 1\n"},
        {"asterisk with more attached", "*comment\nEND\n",
         "Bad syntax in line 2 file game.scn:*comment\n"},
        {"unknown top-level word", "\n\nSCENES scene1\n",
         "Bad syntax in line 3 file game.scn:SCENES\n"},
        {"comment lines count", "* one\n* two\nBOGUS x\n",
         "Bad syntax in line 3 file game.scn:BOGUS\n"},
        {"asterisk at a line's end swallows the next line", "*\nBOGUS x\nWRONG x\n",
         "Bad syntax in line 3 file game.scn:WRONG\n"},
        {"semicolon attached to an op name", "SCENE scene1 1 100\nNXTSCN DEFAULT;\n",
         "Couldn't find nxtscn function DEFAULT;: line 3\n"},
        {"unknown preop", "SCENE s 1 2 PREOP NOPE 0", "Couldn't find preops function NOPE: line 1\n"},
        {"unknown showmsg op", "SCENE s 1 2 SHOWMSG NOPE g",
         "Couldn't find showmsg function NOPE: line 1\n"},
        {"unknown insop", "SCENE s 1 2 INSOP NOPE 0", "Couldn't find insop function NOPE: line 1\n"},
        {"unknown wepdwn op", "SCENE s 1 2 WEPDWN NOPE ",
         "Couldn't find wepdwn function NOPE: line 1\n"},
        {"unknown scnscr op", "SCENE s 1 2 SCNSCR NOPE 5",
         "Couldn't find scnscr function NOPE: line 1\n"},
        {"unknown nxtfrm op", "SCENE s 1 2 NXTFRM NOPE ",
         "Couldn't find nxtfrm function NOPE: line 1\n"},
        {"unknown ptrfb op", "ZONE z 1 2 PTRFB NOPE ", "Couldn't find ptrfb function NOPE: line 1\n"},
        {"unknown recthit op", "ZONE z 1 2 RECT 1 2 3 4 scene1 10 NOPE 0",
         "Couldn't find recthit function NOPE: line 1\n"},
        {"showmsg group missing", "SCENE s 1 2 SHOWMSG DEFAULT later\n",
         "Couldn't find showmsg group later: line 2\n"},
        {"showmsg group empty", "MSG g END\nSCENE s 1 2 SHOWMSG DEFAULT g\n",
         "Couldn't find showmsg group g: line 3\n"},
        {"zone naming itself as its next",
         "ZONE z 1 2 NEXT z ;\nSCENE scene1 1 9 ZONES z ;\nSTART scene1\nEND\n",
         "zone z links back to itself through its NEXT chain: line 1\n"},
        {"chain leading back to an earlier zone",
         "ZONE a 1 2 NEXT b ;\nZONE b 1 2\n NEXT c ;\nZONE c 1 2\nNEXT b ;\n"
         "SCENE scene1 1 9 ZONES a ;\nSTART scene1\nEND\n",
         "zone c links back to itself through its NEXT chain: line 5\n"},
        {"NUL byte", std::string("SCENE sc\0ne1 1 100\n", 19),
         "NUL byte in line 1 file game.scn\n"},
        {"token over 255 bytes", "SCENE " + std::string(256, 'x') + " 1 2\n",
         "Token longer than 255 characters in line 1 file game.scn\n"},
        {"scene name over 76", "START " + std::string(77, 's') + "\n",
         "Scene name longer than 76 characters in line 2 file game.scn:" + std::string(77, 's') +
             "\n"},
        {"zone name over 79", "ZONE " + std::string(80, 'z') + " 1 2\n",
         "Zone name longer than 79 characters in line 1 file game.scn:" + std::string(80, 'z') +
             "\n"},
    };
    for (const SceneErrorCase& c : cases) {
        ProgramResult r = RunWithScene(c.scene);
        EXPECT_EQ(r.out, std::string(kTitle) + kLoading + c.message) << c.what;
        // Scene errors go to standard output only; the list of undefined references is what uses
        // standard error.
        EXPECT_EQ(r.err, "") << c.what;
        EXPECT_EQ(r.status, 1) << c.what;
    }
}

TEST(Game1Program, UndefinedReferencesAreListedOnStandardError) {
    // scene2 and zone1 are named but never defined. scene3 is defined, but its first number is 0
    // and it is listed just the same. The GLOBAL entries gz and gz2 are not listed.
    ProgramResult r = RunWithScene(
        "SCENE scene1 1 100 NEXT scene2 ZONES zone1 ;\n"
        "SCENE scene3 0 10 ;\n"
        "GLOBAL gz 0 0 NEXT gz2 ;\n"
        "END\n");
    // The missing start scene comes first, then the scenes, then the zones. The list does not stop
    // at the first fault.
    EXPECT_EQ(r.err,
              "No startscene specified\n"
              "scene scene3 has been referenced, but not initd\n"
              "scene scene2 has been referenced, but not initd\n"
              "zone zone1 has been referenced, but not initd\n");
    // Only the closing summary goes to standard output, so the two streams have to be checked
    // separately.
    EXPECT_EQ(r.out, std::string(kTitle) + kLoading +
                         "Uninitialized structures encountered in game.scn\n");
    EXPECT_EQ(r.status, 1);
}

}  // namespace
