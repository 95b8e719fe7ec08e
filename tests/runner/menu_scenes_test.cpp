// The in-game menu over a playing scene: the difficulty levels reshape the scene's targets
// and pauses, and the time the menu is up does not eat into a running pause.
#include <gtest/gtest.h>

#include "tests/support/scene_run.h"

using namespace test_support;
using Events = std::vector<std::string>;

namespace {

// Menu positions of the first game: the icon, the continue item and the levels.
const char kOpenMenu[] = " click 30 180\n";
const char kContinue[] = " click 160 100\n";
const char kLevel1[] = " click 80 65\n";
const char kLevel3[] = " click 80 125\n";

std::string At(int ms, const char* event) { return std::to_string(ms) + event; }

// scene1 (3 s) holds its film at frame 60 for `pause` units; its zone (100, 40)-(200, 120)
// leads to scene2.
std::string PauseAndZoneScenes(int pause) {
    return "SCENE scene1 1 90\nZONES zone1\nPREOP PAUSE 0\nINSOP PAUSE 60\nDATA " +
           std::to_string(pause) +
           " .\nNEXT scene3\n;\n"
           "ZONE zone1 1 90\nRECT 100 40 200 120 scene2 0 DEFAULT 0\n;\n"
           "SCENE scene2 1 5\n;\nSCENE scene3 1 5\n;\nSTART scene1\nEND\n";
}
const std::vector<SceneMovie> kMovies = {{"scene1", 90}, {"scene2", 5}, {"scene3", 5}};

long SceneLength(const SceneRun& run) {
    return EventTime(run.result.trace, "scene scene3") -
           EventTime(run.result.trace, "scene scene1");
}

TEST(MenuScenes, HardestLevelHalvesTheTargetAndQuartersThePause) {
    const std::string menu = At(100, kOpenMenu) + At(300, kLevel3) + At(500, kContinue);
    SceneRun easy = RunScenes(PauseAndZoneScenes(40), kMovies, "");
    SceneRun hard = RunScenes(PauseAndZoneScenes(40), kMovies, menu + At(800, " click 110 50\n"));
    EXPECT_EQ(ScenesAndShots(hard.events),
              (Events{"scene scene1", "shot 30 180 menu", "shot 80 125 menu", "shot 160 100 menu",
                      "shot 110 50 miss", "scene scene3"}));
    // 40 units hold the film about 1245 ms; 10 units about 311 ms, plus the menu's time.
    EXPECT_GT(SceneLength(easy), 3000 + 1150);
    long menuTime = EventTime(hard.result.trace, "menu close") -
                    EventTime(hard.result.trace, "menu open");
    EXPECT_LT(SceneLength(hard) - menuTime, 3000 + 450);
}

TEST(MenuScenes, HardestLevelAndBackRestoresTargetAndPause) {
    const std::string menu =
        At(100, kOpenMenu) + At(300, kLevel3) + At(500, kLevel1) + At(700, kContinue);
    SceneRun run = RunScenes(PauseAndZoneScenes(40), kMovies, menu + At(1000, " click 110 50\n"));
    EXPECT_EQ(ScenesAndShots(run.events),
              (Events{"scene scene1", "shot 30 180 menu", "shot 80 125 menu", "shot 80 65 menu",
                      "shot 160 100 menu", "shot 110 50 zone zone1", "scene scene2"}));
}

TEST(MenuScenes, MenuOpenedDuringAPauseLengthensTheHoldByItsTime) {
    SceneRun plain = RunScenes(PauseAndZoneScenes(20), kMovies, "");
    // Frame 60 shows at about 2 s: the menu opens in the hold and stays up about a second.
    SceneRun menu = RunScenes(PauseAndZoneScenes(20), kMovies,
                              At(2100, kOpenMenu) + At(3100, kContinue));
    long menuTime = EventTime(menu.result.trace, "menu close") -
                    EventTime(menu.result.trace, "menu open");
    EXPECT_GT(menuTime, 900);
    EXPECT_NEAR(double(SceneLength(menu) - SceneLength(plain)), double(menuTime), 80.0);
}

}  // namespace
