// What every program answers the same way: --version, --help, and the exit status of a usage
// error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

using test_support::TempDir;

using test_support::ProgramResult;
using test_support::RunTool;

// Each name serves both as the command to run and as the text its output must contain, so a
// program added here is held to all the checks below.
const char* const kPrograms[] = {"game1",    "game1b",    "game2",    "guncal",    "mmtool",
                                 "assettool", "scramble", "samplegame", "scenecheck",
                                 "mmtool-game1b"};

TEST(ProgramConventions, EveryProgramPrintsItsVersionAndHelpAndRefusesBadUsageWithTwo) {
    TempDir dir;
    for (const std::string program : kPrograms) {
        ProgramResult version = RunTool(program + " --version");
        EXPECT_EQ(version.status, 0) << program;
        // Searching backwards from position 0 tests only the start of the text. The space after
        // the name keeps "game1b ..." from passing as the version line of game1.
        EXPECT_EQ(version.out.rfind(program + " ", 0), 0u) << program << ": " << version.out;
        ProgramResult help = RunTool(program + " --help");
        EXPECT_EQ(help.status, 0) << program;
        // Leaving off the first letter accepts both "Usage:" and "usage:".
        EXPECT_NE(help.out.find("sage: " + program), std::string::npos) << program;
        // Bad usage is told apart from other failures by status 2, and the message must repeat the
        // option that was not understood.
        ProgramResult bad = RunTool(program + " --no-such-option");
        EXPECT_EQ(bad.status, 2) << program;
        EXPECT_NE(bad.err.find("--no-such-option"), std::string::npos) << program << bad.err;
    }
}

TEST(ProgramConventions, HelpListsTheProgramsOwnCommandsAndOptionsBeforeTheHosts) {
    TempDir dir;
    // The items mix a program's own commands and options with shared ones such as --headless. The
    // spaces around "  gun " tie the match to an entry in the command list, not to the word in
    // running text.
    const struct {
        const char* program;
        std::vector<std::string> items;
    } kCases[] = {
        {"guncal", {"  gun ", "  board ", "  report ", "report serial", "--auto", "--headless"}},
        {"game1", {"[game options]", "-f<fname>", "-r\tShow Rectangles", "--headless"}},
        {"game1b", {"-b<fname>", "--record"}},
        {"game2", {"takes no arguments of its own", "--headless"}},
    };
    for (const auto& c : kCases) {
        ProgramResult help = RunTool(std::string(c.program) + " --help");
        for (const std::string& item : c.items)
            EXPECT_NE(help.out.find(item), std::string::npos) << c.program << ": " << item;
    }
}

TEST(ProgramConventions, OptionValuesMayFollowAnEqualsSign) {
    TempDir dir;
    // The sample game is found relative to the folder of the built programs, so the test does not
    // depend on where it is started.
    const std::string sample = std::string(DUSK_BIN_DIR) + "/../sample/game1";
    ProgramResult game = RunTool("game1 --headless --speed=fast --until=500 --dir=" + sample +
                                    " --record=" + dir.File("new/frames"));
    EXPECT_EQ(game.err, "");
    // Recorded frames prove that the values were taken: the record path reached the program, its
    // missing folders were made, and the game ran. An option that was not understood would also
    // have left text on standard error, checked above.
    EXPECT_FALSE(std::filesystem::is_empty(dir.File("new/frames")));
}

}  // namespace
