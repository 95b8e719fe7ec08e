// Games that never leave a loop of their own still let time pass: --until ends them.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_files.h"

using namespace test_support;

namespace {

// Every scene's trace ends with the host's way out at the time --until gives.
void ExpectEndedByUntil(const ProgramResult& r) {
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.trace.find("\n3000 exit 0\n"), std::string::npos) << r.trace;
}

// 32 frames a second: 7680 / 8192 gives a frame step of 0, so the scene's clock stands still.
TEST(EndlessLoop, FilmWithAFrameStepOfZeroThatHasEndedGivesWayToUntil) {
    TempDir dir;
    ConfigLines config;
    WriteRunnableGame(dir, "DUSKRA.CFG", config);
    WriteSceneLibrary(dir, config.library, {{"scene1", 4, 0x0020}});
    ExpectEndedByUntil(RunProgram("game1", dir, {"--until", "3000"}));
}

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
    ExpectEndedByUntil(r);
    EXPECT_EQ(r.trace.find("shot 200 100"), std::string::npos) << r.trace;
}

}  // namespace
