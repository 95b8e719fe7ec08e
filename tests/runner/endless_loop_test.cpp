// A game that never leaves a loop of its own still lets time pass: --until ends it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_files.h"

using namespace test_support;

namespace {

TEST(EndlessLoop, ZoneChainLeadingBackIntoItselfGivesWayToUntil) {
    TempDir dir;
    WriteRunnableGame(dir, "DUSKRA.CFG", {},
                      "SCENE scene1 1 2000\nZONES za\n;\n"
                      "ZONE za 1 2000\nRECT 0 0 2 2 scene1 0 DEFAULT 0\nNEXT zb\n;\n"
                      "ZONE zb 1 2000\nRECT 0 0 2 2 scene1 0 DEFAULT 0\nNEXT za\n;\n"
                      "START scene1\nEND\n");
    WriteSceneLibrary(dir, "game.lib", {{"scene1", 60}});
    // A shot that no rectangle holds walks the chain round and round.
    ProgramResult r = RunProgram("game1", dir, {"--until", "3000"}, "1000 click 200 100\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.trace.find("\n3000 exit 0\n"), std::string::npos) << r.trace;
    EXPECT_EQ(r.trace.find("shot 200 100"), std::string::npos) << r.trace;
}

}  // namespace
