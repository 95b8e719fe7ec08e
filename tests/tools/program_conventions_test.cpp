// What every program answers the same way: --version, --help, and the exit status of a usage
// error.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"

namespace {

using test_support::TempDir;

using test_support::CommandResult;
using test_support::RunTool;

const char* const kPrograms[] = {"game1",     "game1b",   "game2",      "guncal",
                                 "mmtool",    "assettool", "scramble", "samplegame"};

TEST(ProgramConventions, EveryProgramPrintsItsVersionAndHelpAndRefusesBadUsageWithTwo) {
    TempDir dir;
    for (const std::string program : kPrograms) {
        CommandResult version = RunTool(dir, program + " --version");
        EXPECT_EQ(version.status, 0) << program;
        EXPECT_EQ(version.out.rfind(program + " ", 0), 0u) << program << ": " << version.out;
        CommandResult help = RunTool(dir, program + " --help");
        EXPECT_EQ(help.status, 0) << program;
        EXPECT_NE(help.out.find("sage: " + program), std::string::npos) << program;
        CommandResult bad = RunTool(dir, program + " --no-such-option");
        EXPECT_EQ(bad.status, 2) << program;
        EXPECT_NE(bad.err.find("--no-such-option"), std::string::npos) << program << bad.err;
    }
}

TEST(ProgramConventions, GuncalHelpListsItsCommandsAndOwnOption) {
    TempDir dir;
    CommandResult help = RunTool(dir, "guncal --help");
    for (const char* item : {"  gun ", "  board ", "  report ", "report serial", "--auto",
                             "--headless"})
        EXPECT_NE(help.out.find(item), std::string::npos) << item;
}

TEST(ProgramConventions, OptionValuesMayFollowAnEqualsSign) {
    TempDir dir;
    const std::string sample = std::string(DUSK_BIN_DIR) + "/../sample/game1";
    CommandResult game = RunTool(dir, "game1 --headless --speed=fast --until=500 --dir=" + sample +
                                    " --record=" + dir.File("new/frames"));
    EXPECT_EQ(game.err, "");
    EXPECT_FALSE(std::filesystem::is_empty(dir.File("new/frames")));
}

}  // namespace
