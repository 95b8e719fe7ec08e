// The in-game menu of the game programs: saving, loading, the level items, a new game and
// leaving, as a player shooting at its items sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_files.h"
#include "tests/support/scene_run.h"

namespace {

using test_support::DelayScript;
using test_support::kStartUpFadeMs;
using test_support::ProgramResult;
using test_support::TempDir;
using test_support::TraceEvents;
using Events = std::vector<std::string>;

// Points strictly inside a program's menu icon and the items both games have.
struct MenuItems {
    std::string program;
    std::string config;
    const char* icon;
    const char* save;
    const char* load;
    const char* goOn;
    const char* level3;
};
const MenuItems kGame1 = {"game1",        "DUSKRA.CFG",    "click 30 180", "click 250 65",
                          "click 250 83", "click 160 100", "click 80 125"};
const MenuItems kGame2 = {"game2",       "DUSKRA2.CFG",  "click 30 185", "click 70 74",
                          "click 80 120", "click 90 180", "click 210 165"};
// The first game's other items.
const char kExit[] = "click 250 100";
const char kNewGame[] = "click 160 83";

const char kScenes[] =
    "SCENE scene1 1 300\nINSOP DEFAULT scene2\n;\n"
    "SCENE scene2 1 300\n;\n"
    "START scene1\nEND\n";

struct Game {
    std::string program;
    TempDir dir;
    explicit Game(const MenuItems& menu = kGame1) : program(menu.program) {
        test_support::WriteRunnableGame(dir, menu.config, {}, kScenes);
        test_support::WriteSceneLibrary(dir, "game.lib", {{"scene1", 300}, {"scene2", 300}});
    }
    // `clicks` one every 300 ms from 300 ms after start-up.
    ProgramResult Play(const std::vector<std::string>& clicks) const {
        std::string script;
        for (size_t i = 0; i < clicks.size(); ++i)
            script += std::to_string(300 * (i + 1)) + " " + clicks[i] + "\n";
        return test_support::RunProgram(program, dir, {}, DelayScript(script, kStartUpFadeMs));
    }
};

Events MenuEvents(const ProgramResult& r) {
    Events kept;
    for (const std::string& e : TraceEvents(r.trace))
        if (e.rfind("shot", 0) != 0) kept.push_back(e);
    return kept;
}

TEST(GameMenus, SaveThenLoadGivesTheSameFileByteForByte) {
    const struct {
        MenuItems menu;
        const char* firstLines;
        const char* sceneLines;
    } kCases[] = {
        {kGame1, "BEEN_TO 0\nGOT_INTO 0\n", "\nCUR_SCENE scene1\nRET_SCENE NULL\nSUB_SCENE NULL\n"},
        {kGame2, "PLAYERS 0\nPLAYER 0\n", "\nCUR_SCENE scene1\nSUB_SCENE NULL\nRET_SCENE NULL\n"},
    };
    for (const auto& c : kCases) {
        const MenuItems& m = c.menu;
        Game game(m);
        ProgramResult first = game.Play({m.icon, m.save, m.goOn});
        EXPECT_EQ(MenuEvents(first),
                  (Events{"scene scene1", "menu open", "save", "menu close", "exit 0"}))
            << m.program;
        std::string saved = game.dir.Read("state.gam");
        EXPECT_EQ(saved.rfind(c.firstLines, 0), 0u) << saved;
        EXPECT_NE(saved.find(c.sceneLines), std::string::npos) << saved;

        // The level chosen before the load is saved again only if the load did not restore it.
        ProgramResult second = game.Play({m.icon, m.level3, m.load, m.save, m.goOn});
        // The restored scene is the one playing: the film goes on.
        EXPECT_EQ(MenuEvents(second),
                  (Events{"scene scene1", "menu open", "load", "save", "menu close", "exit 0"}))
            << m.program;
        EXPECT_EQ(game.dir.Read("state.gam"), saved) << m.program;
    }
}

// `text` with its line `from` replaced by `to`.
std::string ReplaceLine(const std::string& text, const std::string& from, const std::string& to) {
    size_t at = ("\n" + text).find("\n" + from + "\n");
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.substr(0, at) + to + text.substr(at + from.size());
}

TEST(Game1Menu, AWrongKeyStopsTheLoadAtItsLine) {
    const struct {
        const char* key;  // of the sixth line, "PEOPLE_KILLED" in the state table
        bool loadsAll;
    } kCases[] = {{"PEOPLE_KILLED", true}, {"people_killed", false}, {"PEOPLE_KILLE", false}};
    for (const auto& c : kCases) {
        Game game;
        game.Play({kGame1.icon, kGame1.save, kGame1.goOn});
        const std::string saved = game.dir.Read("state.gam");
        const std::string before =
            ReplaceLine(ReplaceLine(saved, "BEEN_TO 0", "BEEN_TO 5"), "GOT_INTO 0", "GOT_INTO 3");
        std::string edited = ReplaceLine(before, "PEOPLE_KILLED 0", c.key + std::string(" 9"));
        edited = ReplaceLine(edited, "DIFFICULTY 1", "DIFFICULTY 3");
        edited = ReplaceLine(edited, "CUR_SCENE scene1", "CUR_SCENE scene2");
        game.dir.Write("state.gam", edited);

        ProgramResult r = game.Play({kGame1.icon, kGame1.load, kGame1.save, kGame1.goOn});
        Events events = {"scene scene1", "menu open", "load", "save", "menu close"};
        // A loaded CUR_SCENE is taken once the menu closes.
        if (c.loadsAll) events.push_back("scene scene2");
        events.push_back("exit 0");
        EXPECT_EQ(MenuEvents(r), events) << c.key;
        // What was loaded is saved again: the lines before the wrong key, and nothing after it.
        EXPECT_EQ(game.dir.Read("state.gam"), c.loadsAll ? edited : before) << c.key;
    }
}

TEST(Game2Menu, LoadedPlayerOutsideThePlayersIsIgnored) {
    // The first two lines of a save, PLAYER damaged (24 bytes for -32768): the load stops
    // at the missing third line.
    for (const char* player : {"-32768", "-10", "-2", "2", "32767", "32768"}) {
        Game game(kGame2);
        game.dir.Write("state.gam", "PLAYERS 0\nPLAYER " + std::string(player) + "\n");
        ProgramResult r = game.Play({kGame2.icon, kGame2.load, kGame2.save, kGame2.goOn});
        EXPECT_EQ(r.status, 0) << player;
        EXPECT_EQ(MenuEvents(r),
                  (Events{"scene scene1", "menu open", "load", "save", "menu close", "exit 0"}))
            << player;
        EXPECT_EQ(game.dir.Read("state.gam").rfind("PLAYERS 0\nPLAYER 0\nTOTAL_DIES 0\n", 0), 0u)
            << player;
    }
}

TEST(Game1Menu, ExitItemLeavesWithStatusZero) {
    Game game;
    ProgramResult r = game.Play({kGame1.icon, kExit});
    EXPECT_EQ(MenuEvents(r), (Events{"scene scene1", "menu open", "exit 0"}));
    EXPECT_EQ(r.status, 0);
}

TEST(Game1Menu, NewGameStartsAtTheSceneTheStartSceneNames) {
    Game game;
    ProgramResult r = game.Play({kGame1.icon, kGame1.level3, kNewGame});
    EXPECT_EQ(MenuEvents(r),
              (Events{"scene scene1", "menu open", "menu close", "scene scene2", "exit 0"}));
}

TEST(Game1Menu, NewGameWithoutItsStartSceneIsFatal) {
    TempDir dir;
    test_support::WriteRunnableGame(
        dir, "DUSKRA.CFG", {}, "SCENE scene1 1 300\nINSOP DEFAULT scene9\n;\nSTART scene1\nEND\n");
    test_support::WriteSceneLibrary(dir, "game.lib", {{"scene1", 300}});
    std::string script = "300 " + std::string(kGame1.icon) + "\n600 " + kNewGame + "\n";
    ProgramResult r =
        test_support::RunProgram("game1", dir, {}, DelayScript(script, kStartUpFadeMs));
    EXPECT_NE(r.out.find("Cannot find scene scene9\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.status, 1);
}

}  // namespace
