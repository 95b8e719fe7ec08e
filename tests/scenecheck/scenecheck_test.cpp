// scenecheck run as a program: clean on the sample games, one exact line for each mistake
// of a game directory, every mistake of a scene file in one run, and its exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/game_files.h"
#include "tests/support/program_run.h"
#include "tools/assets/asset_encoder.h"
#include "tools/assets/scramble_file.h"
#include "tools/file_bytes.h"

namespace {

using test_support::ConfigLines;
using test_support::ProgramResult;
using test_support::TempDir;

// Runs the built scenecheck with `args` and gives back its status and both output streams. The
// program's path goes in front of the arguments; `args` is taken by value, so the caller's list
// stays as it was. Names in `args` that are relative count from `cwd`, which is why tests that run
// in a TempDir can pass a bare "many.scn" and expect that same bare name at the head of each
// message.
ProgramResult Check(std::vector<std::string> args, const std::filesystem::path& cwd = ".") {
    args.insert(args.begin(), std::string(DUSK_BIN_DIR) + "/scenecheck");
    return test_support::RunCommand(args, std::filesystem::absolute(cwd));
}

// The path keeps its "/../" as written. scenecheck repeats the directory as it was given, so a
// test that compares output must build its expected text from this same string.
std::string SampleDir(int game) {
    return std::string(DUSK_BIN_DIR) + "/../sample/game" + std::to_string(game);
}

// Whatever samplegame writes must stay clean: no error and no warning.
TEST(SceneCheck, SampleGamesAreClean) {
    for (int game : {1, 2}) {
        // With --werror a warning alone makes the status 1, so a status of 0 rules out both kinds
        // of message. The empty output is checked as well, so that a failure shows the lines
        // themselves.
        ProgramResult r = Check({"--dir", SampleDir(game), "--werror"});
        EXPECT_EQ(r.status, 0) << "game " << game << ":\n" << r.out << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
    }
}

// A scene whose frames its film covers: four frames at 30 a second from frame 1.
const char kCleanScene[] = "SCENE scene1 1 5\n;\nSTART scene1\nEND\n";

// One way to spoil a game directory that is clean to begin with, and the single line scenecheck
// must then print. An empty `line` means no output at all. A warning leaves `status` at 0, since
// these runs do not pass --werror.
struct BrokenGame {
    const char* what;
    std::function<void(const TempDir&)> breakIt;
    std::string line;  // "@" stands for the game directory
    int status;
};

// Each case starts from the same clean game, so whatever is printed comes from the one change its
// `breakIt` makes. The first case changes nothing and proves that the starting point gives no
// message.
TEST(SceneCheck, EachMistakeOfAGameDirectoryHasItsLine) {
    const BrokenGame kCases[] = {
        {"clean", [](const TempDir&) {}, "", 0},
        {"bad device letter",
         [](const TempDir& d) {
             // The configuration is written again from the defaults the clean game uses, with one
             // field changed, so the other lines of the file cannot cause a message.
             ConfigLines config;
             config.device = "x";
             d.Write("DUSKRA.CFG", test_support::ConfigText(config));
         },
         "@/DUSKRA.CFG:5: error: Bad input device defined in config, Run Setup", 1},
        {"scene file missing",
         [](const TempDir& d) { std::filesystem::remove(d.File("game.scn")); },
         "@/DUSKRA.CFG:3: error: Cannot open file game.scn, Scene File", 1},
        {"asset missing", [](const TempDir& d) { std::filesystem::remove(d.File("hole.ani")); },
         "@/hole.ani: error: Cannot open file hole.ani, Ani", 1},
        {"library missing", [](const TempDir& d) { std::filesystem::remove(d.File("game.lib")); },
         "@/DUSKRA.CFG:2: error: Library file missing, please rerun setup game.lib", 1},
        {"film not in the library",
         [](const TempDir& d) { test_support::WriteSceneLibrary(d, "game.lib", {{"scene2"}}); },
         "@/game.scn:1: error: scene scene1: its film scene1.mm is not in the library @/game.lib",
         1},
        {"film faster than 30 a second",
         [](const TempDir& d) {
             // Not the first film: that one the games' start-up refuses as the library's.
             test_support::WriteSceneLibrary(d, "game.lib", {{"scene2"}, {"scene1", 4, 0x0020}});
         },
         "@/game.scn:1: error: scene scene1: the games cannot play its film scene1.mm: it runs "
         "faster than 30 frames a second, so its frame number would never move",
         1},
        {"buffer file made for another library",
         [](const TempDir& d) {
             // The configuration must name the buffer file, or the spoiled file would not be
             // compared with the library. The buffer is built from a film of the same name with 8
             // frames where the library's has 4; the name matches, so only the length, 1354 bytes
             // against 1074, tells the two apart.
             ConfigLines config;
             config.buffer = "game.buf";
             d.Write("DUSKRA.CFG", test_support::ConfigText(config));
             std::vector<LibraryMovie> other = {{"scene1.mm", test_support::TinyMovie(8, 0x001E)}};
             WriteFileBytes(d.File("game.buf"), BuildBufferFile(other, 64));
         },
         "@/game.buf: error: it holds scene1.mm with a length of 1354 bytes where the library's "
         "has 1074: it was made for another library",
         1},
        {"last frame past the film",
         [](const TempDir& d) { d.Write("game.scn", "SCENE scene1 1 90\n;\nSTART scene1\nEND\n"); },
         "@/game.scn:1: warning: scene scene1: its last frame 90 lies past the end of its film "
         "scene1.mm (4 frames of 1 thirtieths of a second from frame 1 end at frame 5)",
         0},
        {"zone chain that loops",
         [](const TempDir& d) {
             // The shortest possible loop: the zone's NEXT names the zone itself. The scene lists
             // z in its ZONES so that no warning about an unused zone joins the expected line.
             d.Write("game.scn",
                     "ZONE z 1 5\nNEXT z\n;\nSCENE scene1 1 5 ZONES z ;\nSTART scene1\nEND\n");
         },
         "@/game.scn:2: error: zone z links back to itself through its NEXT chain", 1},
        {"rectangle that holds no point",
         [](const TempDir& d) {
             // Left and right are both 50, the boundary of the rule: equal sides already make a
             // rectangle empty. Its top, 50, is properly below its bottom, 80, so only the
             // horizontal pair is at fault.
             d.Write("game.scn",
                     "ZONE z 1 5\nRECT 50 50 50 80 scene1 0 DEFAULT 0\n;\n"
                     "SCENE scene1 1 5 ZONES z ;\nSTART scene1\nEND\n");
         },
         "@/game.scn:2: error: RECT 50 50 50 80 of zone z holds no point: its left must be "
         "below its right and its top below its bottom",
         1},
        {"scene never defined",
         [](const TempDir& d) {
             d.Write("game.scn", "SCENE scene1 1 5\nNEXT scene9 ;\nSTART scene1\nEND\n");
         },
         "@/game.scn:2: error: scene scene9 has been referenced, but not initd", 1},
        {"buffer file missing",
         [](const TempDir& d) {
             // The configuration names game.buf but nothing writes it. The message therefore
             // points at the line of the configuration that names the file, not at the file
             // itself.
             ConfigLines config;
             config.buffer = "game.buf";
             d.Write("DUSKRA.CFG", test_support::ConfigText(config));
         },
         "@/DUSKRA.CFG:4: error: the buffer file @/game.buf is missing", 1},
        {"scene a second shorter than its film, counted at the film's rate",
         [](const TempDir& d) {
             // 31 frames at 15 a second: 62 thirtieths.
             test_support::WriteSceneLibrary(d, "game.lib", {{"scene1", 31, 0x000F}});
             // The scene spans 31 - 1 = 30 thirtieths, which is 1.0 s. The film's 31 frames at 15
             // a second last 62 thirtieths, about 2.07 s, printed as 2.1. An author who counted
             // frames at the film's own rate would write just these numbers.
             d.Write("game.scn", "SCENE scene1 1 31\n;\nSTART scene1\nEND\n");
         },
         "@/game.scn:1: warning: scene scene1: it ends 1.0 s into its film scene1.mm, which "
         "runs 2.1 s: frame numbers count thirtieths of a second, whatever the film's rate",
         0},
        {"shoot-out picture larger than the store kept for it",
         [](const TempDir& d) {
             // A solid picture of 40 x 20 has 800 pixels, so its save-under is over 400 bytes
             // before anything else is counted; the reported 884 adds 84 bytes to the pixels. Both
             // frames are the same picture, yet only frame 0 is reported.
             IndexedPicture wide{40, 20, std::vector<uint8_t>(800, 20)};
             WriteFileBytes(d.File("shootout.ani"), EncodeAni({16, {}}, {wide, wide}, 0));
         },
         "@/shootout.ani: warning: frame 0 needs 884 bytes of save-under; the game keeps 400 "
         "bytes for it and takes more here, from the memory the game starts with",
         0},
        {"rule scene missing",
         [](const TempDir& d) {
             // The file defines scene1 alone, so every destination of the rule is missing. They
             // are gathered in one message at the line that binds the rule, in place of one
             // message for each scene.
             d.Write("game.scn", "SCENE scene1 1 5\nNXTSCN AUTOSEL ;\nSTART scene1\nEND\n");
         },
         "@/game.scn:2: error: the rule of NXTSCN AUTOSEL goes to scenes the file does not "
         "define: scene122, scene114, scene45, scene67, scene69, scene186",
         1},
    };
    for (const BrokenGame& c : kCases) {
        TempDir dir;
        // The configuration, the scene file and a library with scene1's film must all be in place
        // before `breakIt` runs, because the cases overwrite or delete these files.
        test_support::WriteRunnableGame(dir, "DUSKRA.CFG", {}, kCleanScene);
        test_support::WriteSceneLibrary(dir, "game.lib", {{"scene1"}});
        c.breakIt(dir);
        ProgramResult r = Check({"--dir", dir.path().string()});
        std::string expected = c.line;
        // Some lines hold two "@", one for the file at fault and one for a file named in the
        // message, so the search repeats until none is left. It starts from the front each time
        // and so ends only if the directory's own path has no "@".
        for (size_t at; (at = expected.find('@')) != std::string::npos;)
            expected.replace(at, 1, dir.path().string());
        // The whole output is compared, so a second message set off by the same mistake fails the
        // case too.
        EXPECT_EQ(r.out, expected.empty() ? "" : expected + "\n") << c.what;
        EXPECT_EQ(r.status, c.status) << c.what;
    }
}

// Each statement but the comment holds a mistake; the reader goes on from the next one.
const char kManyMistakes[] =
    "* a mistake in nearly every block\n"           // 1
    "SCENE scene1 1 100\n"                          // 2
    "  NEXT scene2 ZONES z1\n"                      // 3
    "  PREOP NOSUCH 0\n"                            // 4
    ";\n"                                           // 5
    "SCENE scene2 1 one ;\n"                        // 6
    "BOGUS word\n"                                  // 7
    "ZONE z1 1 50\n"                                // 8
    "  RECT 10 20 5 40 scene1 0 NEWSCENE 0\n"       // 9
    "  RECT 300 190 330 210 scene3 0 NEWSCENE 0\n"  // 10
    "  NEXT z2\n"                                   // 11
    ";\n"                                           // 12
    "ZONE z2 1 200\n"                               // 13
    "  NEXT z1\n"                                   // 14
    "  RECT 1 1 20 20 scene1 0 WHATEVER 0\n"        // 15
    ";\n"                                           // 16
    "ZONE lonely 1 2 ;\n"                           // 17
    "SCENE scene1 1 100 NEXT scene2 ZONES z1 ;\n"   // 18
    "SCENE island 1 10 ;\n"                         // 19
    "MSG tips hello 1 x END\n"                      // 20
    "SCENE scene4 1 9 SHOWMSG DEFAULT nogroup ;\n"  // 21
    "START scene1\n"                                // 22
    "END\n";

// --mem runs the games' own start-up in that much memory: a game that does not fit gets
// one line for its directory with what its parts need; a scene file that runs out is
// reported at the line being read, and nothing after it is checked.
TEST(SceneCheck, AGameThatDoesNotFitSaysWhatItNeeds) {
    // The parts add up to the total: 1 + 44 + 13 = 58 KB. "%s" takes the case's --mem value and
    // "@" the directory.
    const std::string needs = "@: error: the game needs 58 KB where %s KB are free: scene "
                              "records 1 KB, pictures and sounds 44 KB, the film ring at "
                              "least 13 KB\n";
    // 58 and 57 stand on either side of the limit: the exact need is enough, and one KB less is
    // not. At 20 the message is the same but for the free amount. At 0 not even a scene record can
    // be had, so the scene file's first line gets an error of its own after the summary.
    const struct {
        const char* kb;
        std::string lines;
    } kCases[] = {
        {"58", ""},
        {"57", needs},
        {"20", needs},
        {"0", needs + "@/game.scn:1: error: Not enough Memory to run program, AllocateScene\n"},
    };
    for (const auto& c : kCases) {
        TempDir dir;
        test_support::WriteRunnableGame(dir, "DUSKRA.CFG", {}, kCleanScene);
        test_support::WriteSceneLibrary(dir, "game.lib", {{"scene1"}});
        ProgramResult r = Check({"--dir", dir.path().string(), "--mem", c.kb});
        std::string expected = c.lines;
        for (size_t at; (at = expected.find('@')) != std::string::npos;)
            expected.replace(at, 1, dir.path().string());
        // The case that fits has no "%s", and `replace` throws when given npos as its position,
        // hence the test. One replacement is enough, as `needs` occurs at most once in a case.
        if (size_t at = expected.find("%s"); at != std::string::npos) expected.replace(at, 2, c.kb);
        EXPECT_EQ(r.out, expected) << c.kb;
        EXPECT_EQ(r.status, expected.empty() ? 0 : 1) << c.kb;
    }
}

// The README's example of a game that does not fit is what scenecheck prints for the sample
// game: the figures an author plans by follow the demo's content as it changes.
TEST(SceneCheck, ReadmeExampleOfTheSampleGameThatDoesNotFitIsWhatItPrints) {
    // Read from the source tree, so the test follows the README as it stands and not a copy made
    // by the build.
    std::ifstream readme(DUSK_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme) << DUSK_SOURCE_DIR "/README.md";
    const std::string command = "$ build/bin/scenecheck --dir build/sample/game1 --mem 120";
    std::string line, printed;
    // The condition does all the work. The loop stops with `line` equal to the command, or at the
    // end of the file with some other text in it, which the assertion below then reports.
    while (std::getline(readme, line) && line != command) {
    }
    ASSERT_EQ(line, command) << "README.md's example of scenecheck --mem";
    // The output is taken to be the one line right after the command; anything more that
    // scenecheck printed would fail the comparison.
    std::getline(readme, printed);
    ProgramResult r = Check({"--dir", SampleDir(1), "--mem", "120"});
    // The README shows a path relative to the source tree, while the test runs with the path from
    // SampleDir. Only that prefix is exchanged; the rest of the line, with all its figures, must
    // match exactly.
    const std::string shown = "build/sample/game1";
    ASSERT_TRUE(printed.starts_with(shown + ":")) << printed;
    EXPECT_EQ(r.out, SampleDir(1) + printed.substr(shown.size()) + "\n");
    EXPECT_EQ(r.status, 1);
}

// Checks that one mistake does not hide the next. The messages come in order of line, although
// some, such as an undefined scene or a scene without a path from START, can only be known once
// the whole file has been read.
TEST(SceneCheck, EveryMistakeOfASceneFileIsReportedInOneRun) {
    TempDir dir;
    dir.Write("many.scn", kManyMistakes);
    const std::string expected =
        "many.scn:4: error: Couldn't find preops function NOSUCH\n"
        "many.scn:6: error: GetInt: Argument not an number\n"
        "many.scn:6: warning: scene scene2 (frames 1 to 0) ends at its first frame\n"
        "many.scn:7: error: Bad syntax: BOGUS\n"
        "many.scn:9: error: RECT 10 20 5 40 of zone z1 holds no point: its left must be below "
        "its right and its top below its bottom\n"
        "many.scn:10: error: scene scene3 has been referenced, but not initd\n"
        "many.scn:10: warning: RECT 300 190 330 210 of zone z1 reaches outside the 320 x 200 "
        "screen\n"
        "many.scn:13: warning: zone z2 (frames 1 to 200) lies outside the frames of scene "
        "scene1 (1 to 100)\n"
        "many.scn:14: error: zone z2 links back to itself through its NEXT chain\n"
        "many.scn:15: error: Couldn't find recthit function WHATEVER\n"
        "many.scn:17: warning: zone lonely is used by no scene's ZONES and by no other zone's "
        "NEXT\n"
        "many.scn:18: warning: scene scene1 is defined again (first at line 2): this block "
        "replaces it\n"
        "many.scn:19: warning: scene island is reached from START by no path\n"
        "many.scn:20: error: GetInt: Argument not an number\n"
        "many.scn:21: error: Couldn't find showmsg group nogroup\n"
        "many.scn:21: warning: scene scene4 is reached from START by no path\n";
    // The expected text is the same for both games, so the file must name no op that only one of
    // them knows.
    for (const char* game : {"1", "2"}) {
        ProgramResult r = Check({"many.scn", "--game", game}, dir.path());
        EXPECT_EQ(r.out, expected) << "game " << game;
        EXPECT_EQ(r.status, 1);
    }
}

// A rule op's own scenes hang from one node of the op, which each scene binding it points
// at; --all-jumps draws every jump from every scene instead.
TEST(SceneCheck, GraphGroupsTheJumpsOfARuleOp) {
    TempDir dir;
    // Two scenes bind the same rule, and both scenes the rule leads to are defined, so the runs
    // end with status 0 and the graph can be read.
    std::string scenes = "SCENE scene1 1 5 NXTSCN PICSALOON ;\nSCENE scene2 1 5 NXTSCN PICSALOON ;\n"
                         "SCENE scene118 1 5 ;\nSCENE scene119 1 5 ;\nSTART scene1\nEND\n";
    dir.Write("r.scn", scenes);
    // The rule's node is named in square brackets and quoted as a DOT identifier, which keeps it
    // distinct from the scene nodes.
    const std::string op = "\"[NXTSCN PICSALOON]\"";
    ProgramResult r = Check({"r.scn", "--game", "1", "--graph", "grouped.dot"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    std::string dot = dir.Read("grouped.dot");
    for (const std::string& edge :
         {"\"scene1\" -> " + op, "\"scene2\" -> " + op, op + " -> \"scene118\"",
          op + " -> \"scene119\""})
        EXPECT_NE(dot.find("  " + edge + " [style=dashed];\n"), std::string::npos) << edge << dot;
    // With the rule's node in between, no direct edge may remain, or the jump would be drawn
    // twice.
    EXPECT_EQ(dot.find("\"scene1\" -> \"scene118\""), std::string::npos) << dot;

    // The same file drawn the other way. The rule's node must be gone, and each of the two scenes
    // has its own edge to each of the two destinations; the rule's name moves into the label of
    // those four edges.
    r = Check({"r.scn", "--game", "1", "--graph", "all.dot", "--all-jumps"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    dot = dir.Read("all.dot");
    EXPECT_EQ(dot.find(op), std::string::npos) << dot;
    for (const char* from : {"scene1", "scene2"})
        for (const char* to : {"scene118", "scene119"})
            EXPECT_NE(dot.find("\"" + std::string(from) + "\" -> \"" + to +
                               "\" [style=dashed, label=\"NXTSCN PICSALOON\"];"),
                      std::string::npos)
                << from << " " << to << dot;
}

// Mistakes whose first sign in the games is elsewhere, or nowhere: each is named at its
// own line. Damaged files end in a report too, never in a signal.
TEST(SceneCheck, MistakesAreNamedWhereTheyAre) {
    const struct {
        const char* what;
        // A std::string and not a C string, because one case consists of two NUL bytes: it is
        // built with an explicit length, and a C string would end before the first of them.
        std::string scene;
        // The complete output, in order. A message about the file as a whole, such as the one for
        // a missing START, has no line number and comes before the numbered ones.
        const char* out;
    } kCases[] = {
        {"a block without its ;",
         "SCENE scene1 1 5\nNEXT scene2\nSCENE scene2 1 5\n;\nSTART scene1\nEND\n",
         "s.scn:2: error: scene scene2 has been referenced, but not initd\n"
         "s.scn:3: error: SCENE stands inside the block of scene scene1 (line 1), which skips "
         "it and reads on: is a ; missing before this line?\n"},
        {"letters after a number's digits",
         "ZONE z 1 5\nRECT 191 3l 300 72 scene1 0 NEWSCENE 0\n;\n"
         "SCENE scene1 1 5 ZONES z ;\nSTART scene1\nEND\n",
         "s.scn:2: warning: the number 3l is read as 3: the games ignore what follows its "
         "digits\n"},
        {"an op name one key away",
         "SCENE scene1 1 5\nINSOP SHOTPAST 0 ;\nSTART scene1\nEND\n",
         "s.scn:2: error: Couldn't find insop function SHOTPAST (did you mean SHOOTPAST?)\n"},
        {"an op name with two neighbouring keys swapped",
         "SCENE scene1 1 5\nINSOP SHOOTPSAT 0 ;\nSTART scene1\nEND\n",
         "s.scn:2: error: Couldn't find insop function SHOOTPSAT (did you mean SHOOTPAST?)\n"},
        {"an op name four keys away from every name",
         "SCENE scene1 1 5\nINSOP SHXXXXAST 0 ;\nSTART scene1\nEND\n",
         "s.scn:2: error: Couldn't find insop function SHXXXXAST\n"},
        {"two NUL bytes", std::string("\0\0", 2),
         "s.scn: error: No startscene specified\ns.scn:1: error: NUL byte\n"
         "s.scn:1: error: NUL byte\ns.scn:1: error: GetString: Early EOF\n"},
        {"a token of 300 characters",
         "SCENE " + std::string(300, 'a') + " 1 5 ;\nSTART x\nEND\n",
         "s.scn:1: error: Token longer than 255 characters\n"
         "s.scn:2: error: scene x has been referenced, but not initd\n"},
    };
    for (const auto& c : kCases) {
        TempDir dir;
        dir.Write("s.scn", c.scene);
        for (const char* game : {"1", "2"}) {
            ProgramResult r = Check({"s.scn", "--game", game}, dir.path());
            // As the comparison is exact, it also proves that no further message appears, for
            // instance a suggestion where none is due.
            EXPECT_EQ(r.out, c.out) << c.what << ", game " << game << "\n" << r.err;
        }
    }
}

// The three statuses are 0 for no errors, even with warnings; 1 for errors, or for warnings under
// --werror; and 2 for a command that cannot be carried out as given.
TEST(SceneCheck, ExitStatusSaysWhetherThereWereErrorsOrTheCommandWasWrong) {
    TempDir dir;
    // scene2 is defined but nothing leads to it from START, which gives a warning and no error.
    // The same file can therefore end with 0 or with 1, depending on --werror alone.
    dir.Write("warned.scn", "SCENE scene1 1 5 ;\nSCENE scene2 1 5 ;\nSTART scene1\nEND\n");
    // Both games' configuration files are present, so "--dir ." cannot tell which game is meant
    // and must be refused. The other cases name a scene file or no input, and do not depend on
    // these two.
    dir.Write("DUSKRA.CFG", "P\n");
    dir.Write("DUSKRA2.CFG", "P\n");
    const struct {
        std::vector<std::string> args;
        int status;
        const char* shows;  // in standard output or standard error
    } kCases[] = {
        {{"warned.scn", "--game", "1"},
         0,
         "warning: scene scene2 is reached from START by no path"},
        {{"warned.scn", "--game", "2", "--werror"}, 1, "warning:"},
        {{"--help"}, 0, "usage: scenecheck"},
        {{"--version"}, 0, "scenecheck "},
        {{}, 2, "give either --dir DIR or a scene file"},
        {{"warned.scn"}, 2, "a scene file alone needs --game 1 or 2"},
        {{"warned.scn", "--game", "3"}, 2, "--game takes 1 or 2, not 3"},
        {{"warned.scn", "--game", "1", "--graph", "g.png"}, 2, "a .dot or an .svg file"},
        {{"--dir", "."}, 2, "holds both DUSKRA.CFG and DUSKRA2.CFG"},
        {{"--bogus"}, 2, "unknown or ambiguous option --bogus"},
        {{"warned.scn", "--game", "1", "--mem", "637"}, 2, "--mem takes KB of free conventional"},
    };
    for (const auto& c : kCases) {
        ProgramResult r = Check(c.args, dir.path());
        EXPECT_EQ(r.status, c.status) << c.shows;
        // The streams are joined because some cases report on standard output and others on
        // standard error; the test asks only that the text is shown.
        EXPECT_NE((r.out + r.err).find(c.shows), std::string::npos) << r.out << r.err;
    }
}

// The game is the one whose configuration file the directory holds; scrambled files read
// as the game reads them.
TEST(SceneCheck, SecondGameAndScrambledFilesAreCheckedAsTheGameReadsThem) {
    // The directory must end up with DUSKRA2.CFG as its only configuration file, as that name
    // selects the second game, and with scrambled files under the names the game opens. Each file
    // is written plain first and then scrambled to its final name.
    TempDir dir;
    ConfigLines config;
    config.first = "S";
    test_support::WriteRunnableGame(dir, "plain.cfg", config, kCleanScene);
    test_support::WriteSceneLibrary(dir, "game.lib", {{"scene1"}});
    std::string error;
    ASSERT_TRUE(ScrambleFile(dir.File("plain.cfg"), dir.File("DUSKRA2.CFG"), {true}, &error));
    std::filesystem::remove(dir.File("plain.cfg"));
    // The plain scene file moves aside so that its scrambled form can take the name game.scn,
    // which the configuration refers to. The configuration and the scene file are scrambled with
    // different options, {true} and {}.
    std::filesystem::rename(dir.File("game.scn"), dir.File("plain.scn"));
    ASSERT_TRUE(ScrambleFile(dir.File("plain.scn"), dir.File("game.scn"), {}, &error));
    ProgramResult r = Check({"--dir", dir.path().string()});
    // Empty output shows that both files were read correctly: scrambled text taken as plain would
    // give syntax errors.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(SceneCheck, GraphHasScenesNextEdgesRectanglesAndRuleJumps) {
    TempDir dir;
    // scene1 leads on in three ways, each drawn differently: NEXT to scene2, a rectangle to
    // scene2, and an INSOP rule to scene3.
    dir.Write("g.scn",
              "ZONE z 1 5 RECT 1 1 9 9 scene2 0 NEWSCENE 0 ;\n"
              "SCENE scene1 1 5 NEXT scene2 ZONES z INSOP DEFAULT scene3 ;\n"
              "SCENE scene2 1 5 ;\nSCENE scene3 1 5 ;\nSTART scene1\nEND\n");
    ProgramResult r = Check({"g.scn", "--game", "1", "--graph", "g.dot"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    std::string dot = dir.Read("g.dot");
    // The double outline marks the scene that START names.
    EXPECT_NE(dot.find("\"scene1\" [peripheries=2];"), std::string::npos) << dot;
    // The semicolon straight after the name matters. Two edges join scene1 to scene2, and the
    // labelled one below has a bracket there, so it cannot pass for the plain NEXT edge.
    EXPECT_NE(dot.find("\"scene1\" -> \"scene2\";"), std::string::npos) << dot;
    EXPECT_NE(dot.find("\"scene1\" -> \"scene2\" [label=\"NEWSCENE\"];"), std::string::npos) << dot;
    EXPECT_NE(dot.find("\"scene1\" -> \"scene3\" [style=dashed, label=\"INSOP DEFAULT\"];"),
              std::string::npos)
        << dot;
    // A folder that cannot take the graph (even root cannot make files in /sys): the file
    // given, the system's reason, and the work failed.
    auto refusedFolder = [&](const std::string& name) {
        // `r` is the test's own variable, captured by reference, so each call replaces the result
        // of the run before.
        r = Check({"g.scn", "--game", "1", "--graph", name}, dir.path());
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_NE(r.err.find("scenecheck: " + name + ": cannot be written ("), std::string::npos)
            << r.err;
    };
    // A .dot file needs no other program, so this refusal is tested before the check for Graphviz
    // and holds on hosts without it.
    refusedFolder("/sys/g.dot");
    // The .svg cases need the dot program. The skip leaves the test at this point, so everything
    // that can be checked without dot has to stand above it.
    if (test_support::RunCommand({"dot", "-V"}).status != 0) GTEST_SKIP() << "no Graphviz";
    refusedFolder("/sys/g.svg");
    // A name that a shell would take apart reaches dot as it is.
    r = Check({"g.scn", "--game", "1", "--graph", "it's; g.svg"}, dir.path());
    // The name holds an apostrophe, a semicolon and a space. Split or unquoted by a shell it would
    // give another file or a failed command; here a file of exactly this name must exist and
    // contain SVG.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(dir.Read("it's; g.svg").find("<svg"), std::string::npos);
}

}  // namespace
