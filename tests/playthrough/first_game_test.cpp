// A whole first game played by a scripted player, headless and fast.
#include <gtest/gtest.h>

#include "tests/playthrough/first_game_story.h"

namespace {
using namespace test_support;

TEST(FirstGamePlaythrough, FromTheTownThroughEveryStageToTheEnd) {
    StoryFile story = FirstGameStory();
    SceneRun run = RunScenes(story.Text("scene28"), story.movies(), SteadyFire(200, 200000),
                             "game1", {"--until", "200000"});
    std::vector<std::string> scenes = ScenesPlayed(run.events);
    ASSERT_FALSE(scenes.empty()) << run.result.out;
    const std::string path = PathText(scenes);
    // Each building finished before the town with all four done.
    for (const char* building : {"scene67", "scene122", "scene114", "scene45"})
        EXPECT_TRUE(InOrder(scenes, {building, "scene186"})) << building << ": " << path;
    // A fifth visit to town was a shoot-out.
    EXPECT_TRUE(InOrder(scenes, {"scene107", "scene186"})) << path;
    // The later stages in their order, to the end.
    EXPECT_TRUE(InOrder(scenes, {"scene28", "scene186", "scene163", "scene170", "scene185",
                                 "scene187", "scene208", "scene210", "scene214", "scene250",
                                 "scene251"}))
        << path;
    EXPECT_EQ(scenes.back(), "scene251") << path;
    EXPECT_EQ(run.result.status, 0) << run.result.out;
}

}  // namespace

namespace {

std::vector<std::string> PathWithSeed(const char* seed) {
    StoryFile story = FirstGameStory();
    SceneRun run = RunScenes(story.Text("scene28"), story.movies(), SteadyFire(200, 200000),
                             "game1", {"--until", "200000", "--seed", seed});
    return ScenesPlayed(run.events);
}

TEST(FirstGamePlaythrough, TheSameSeedRepeatsTheGameAndAnotherDrawsItAnew) {
    std::vector<std::string> first = PathWithSeed("1700000000");
    EXPECT_EQ(PathWithSeed("1700000000"), first);
    EXPECT_NE(PathWithSeed("1700000077"), first);
    EXPECT_EQ(first.back(), "scene251") << PathText(first);
}

}  // namespace
