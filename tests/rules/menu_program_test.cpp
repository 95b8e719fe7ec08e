// The in-game menu of the first game's program: saving, loading, the level items, a new
// game and leaving, as a player shooting at its items sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/runner/scene_run.h"
#include "tests/support/game_files.h"

namespace {

using test_support::DelayScript;
using test_support::kStartUpFadeMs;
using test_support::ProgramResult;
using test_support::TempDir;
using test_support::TraceEvents;
using Events = std::vector<std::string>;

// Points strictly inside the first game's menu icon and items.
const char kMenuIcon[] = "click 30 180";
const char kSave[] = "click 250 65";
const char kLoad[] = "click 250 83";
const char kContinue[] = "click 160 100";
const char kExit[] = "click 250 100";
const char kNewGame[] = "click 160 83";
const char kLevel3[] = "click 80 125";

const char kScenes[] =
    "SCENE scene1 1 300\nINSOP DEFAULT scene2\n;\n"
    "SCENE scene2 1 300\n;\n"
    "START scene1\nEND\n";

struct Game {
    TempDir dir;
    Game() {
        test_support::WriteRunnableGame(dir, "DUSKRA.CFG", {}, kScenes);
        test_support::WriteSceneLibrary(dir, "game.lib", {{"scene1", 300}, {"scene2", 300}});
    }
    // `clicks` one every 300 ms from 300 ms after start-up.
    ProgramResult Play(const std::vector<std::string>& clicks) const {
        std::string script;
        for (size_t i = 0; i < clicks.size(); ++i)
            script += std::to_string(300 * (i + 1)) + " " + clicks[i] + "\n";
        return test_support::RunProgram("game1", dir, {}, DelayScript(script, kStartUpFadeMs));
    }
};

Events MenuEvents(const ProgramResult& r) {
    Events kept;
    for (const std::string& e : TraceEvents(r.trace))
        if (e.rfind("shot", 0) != 0) kept.push_back(e);
    return kept;
}

TEST(Game1Menu, SaveThenLoadGivesTheSameFileByteForByte) {
    Game game;
    ProgramResult first = game.Play({kMenuIcon, kSave, kContinue});
    EXPECT_EQ(MenuEvents(first),
              (Events{"scene scene1", "menu open", "save", "menu close", "exit 0"}));
    std::string saved = game.dir.Read("state.gam");
    EXPECT_EQ(saved.rfind("BEEN_TO 0\nGOT_INTO 0\n", 0), 0u) << saved;
    EXPECT_NE(saved.find("\nCUR_SCENE scene1\nRET_SCENE NULL\nSUB_SCENE NULL\n"), std::string::npos)
        << saved;

    ProgramResult second = game.Play({kMenuIcon, kLoad, kSave, kContinue});
    // The restored scene is the one playing: the film goes on.
    EXPECT_EQ(MenuEvents(second),
              (Events{"scene scene1", "menu open", "load", "save", "menu close", "exit 0"}));
    EXPECT_EQ(game.dir.Read("state.gam"), saved);
}

TEST(Game1Menu, ExitItemLeavesWithStatusZero) {
    Game game;
    ProgramResult r = game.Play({kMenuIcon, kExit});
    EXPECT_EQ(MenuEvents(r), (Events{"scene scene1", "menu open", "exit 0"}));
    EXPECT_EQ(r.status, 0);
}

TEST(Game1Menu, NewGameStartsAtTheSceneTheStartSceneNames) {
    Game game;
    ProgramResult r = game.Play({kMenuIcon, kLevel3, kNewGame});
    EXPECT_EQ(MenuEvents(r),
              (Events{"scene scene1", "menu open", "menu close", "scene scene2", "exit 0"}));
}

TEST(Game1Menu, NewGameWithoutItsStartSceneIsFatal) {
    TempDir dir;
    test_support::WriteRunnableGame(
        dir, "DUSKRA.CFG", {}, "SCENE scene1 1 300\nINSOP DEFAULT scene9\n;\nSTART scene1\nEND\n");
    test_support::WriteSceneLibrary(dir, "game.lib", {{"scene1", 300}});
    std::string script = "300 " + std::string(kMenuIcon) + "\n600 " + kNewGame + "\n";
    ProgramResult r =
        test_support::RunProgram("game1", dir, {}, DelayScript(script, kStartUpFadeMs));
    EXPECT_NE(r.out.find("Cannot find scene scene9\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.status, 1);
}

}  // namespace
