// A whole second game played by a scripted player, headless and fast.
#include <gtest/gtest.h>

#include "tests/playthrough/second_game_story.h"

namespace {
using namespace test_support;

TEST(SecondGamePlaythrough, FromTheStagecoachAlongAGuidesRouteToTheTally) {
    StoryFile story = SecondGameStory();
    SceneRun run = RunScenes(story.Text("scen34a"), story.movies(), SteadyFire(200, 200000),
                             "game2", {"--until", "200000"});
    std::vector<std::string> scenes = ScenesPlayed(run.events);
    ASSERT_FALSE(scenes.empty()) << run.result.out;
    const std::string path = PathText(scenes);
    // The stagecoach, the padres, the guide's route through the gatling gun and the right
    // clue item to the cave and on to the tally, and back to the attract scene.
    EXPECT_TRUE(InOrder(scenes, {"scen34a", "scene45", "scene50", "scene139", "scene140",
                                 "scen227a", "scene238", "scen244a", "scene254", "scen287a",
                                 "scen295a"}))
        << path;
    EXPECT_TRUE(scenes.back() == "scene1aa") << path;
    EXPECT_TRUE(InOrder(scenes, {"scen295a", "scene290", "scene1aa"}) ||
                InOrder(scenes, {"scen295a", "scene291", "scene1aa"}))
        << path;
}

}  // namespace
