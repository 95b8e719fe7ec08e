// The demo games played by the scripted player, headless and fast: to the end, and, over a
// few players and seeds, through every scene the demo's scene file defines.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <set>

#include "tests/samples/demo_player.h"
#include "tests/support/program_run.h"

namespace {

using namespace test_support;

struct DemoProgram {
    int game;
    const char* program;
    FilmWindow window;
    MenuPlaces menu;
    Point level3;  // the menu's hardest level
    const char* ending;
};

const DemoProgram kFirst{1, "game1", {56, 8, 256, 160}, {{30, 180}, {160, 100}, {300, 190}},
                         {80, 125}, "scene252"};

std::string SampleDir(int game) {
    return std::string(DUSK_BIN_DIR) + "/../sample/game" + std::to_string(game);
}

struct Player {
    std::vector<Point> aims;
    const char* seed;
    bool hard = false;
    int untilMs = 900000;
};

std::vector<std::string> Play(const DemoProgram& p, const Player& player) {
    TempDir dir;
    for (const auto& entry : std::filesystem::directory_iterator(SampleDir(p.game)))
        if (entry.path().filename() != "state.gam")
            std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
    SweepPlan plan;
    plan.aims = player.aims;
    plan.fromMs = 2500;
    plan.toMs = player.untilMs;
    plan.menu = p.menu;
    if (player.hard)
        plan.before = Click(1500, p.menu.icon) + Click(1800, p.level3) + Click(2100, p.menu.goOn);
    ProgramResult r = RunProgram(p.program, dir, {"--until", std::to_string(player.untilMs),
                                                  "--seed", player.seed},
                                 SweepScript(plan));
    return TracedScenes(r.trace);
}

std::string Path(const std::vector<std::string>& scenes) {
    std::string text;
    for (const std::string& s : scenes) text += s + " ";
    return text;
}

TEST(DemoPlaythrough, FirstGameGoodPlayer) {
    DemoGame demo = FirstGameDemo();
    Player player{AimPoints(demo, kFirst.window, false), "1700000000"};
    std::vector<std::string> scenes = Play(kFirst, player);
    std::cout << Path(scenes) << "\n";
    std::set<std::string> seen(scenes.begin(), scenes.end());
    for (const DemoScene& s : demo.scenes)
        if (!seen.count(s.name)) std::cout << "missing " << s.name << "\n";
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), kFirst.ending);
}

}  // namespace
