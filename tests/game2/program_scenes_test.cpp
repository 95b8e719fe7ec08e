// The second game's program on scene files written here: its panel strip and its message for
// a scene whose film is missing.
#include <gtest/gtest.h>

#include "tests/support/scene_run.h"

using namespace test_support;
using Events = std::vector<std::string>;

namespace {

TEST(SecondGameScenes, PanelStripShotCostsNothingAndCountsForNothingInTheScene) {
    const std::string scenes =
        "SCENE scene1 1 60\nINSOP SHOOTPAST 0\nNEXT scene2\n;\nSCENE scene2 1 5\n;\n"
        "START scene1\nEND\n";
    SceneRun run =
        RunScenes(scenes, {{"scene1", 60}, {"scene2", 5}}, "300 click 150 171\n", "game2");
    EXPECT_EQ(ScenesAndShots(run.events),
              (Events{"scene scene1", "shot 150 171 menu", "scene scene2"}));
    // No skip: scene2 comes only when scene1's film has run out.
    EXPECT_GT(EventTime(run.result.trace, "scene scene2"), 1900);
}

TEST(SecondGameScenes, SceneWhoseMovieIsMissingIsReportedAsCorruptData) {
    SceneRun run = RunScenes("SCENE scene1 1 60\nNEXT scene2\n;\nSCENE scene2 1 5\n;\n"
                             "START scene1\nEND\n",
                             {{"scene1", 3}}, "", "game2");
    EXPECT_EQ(run.result.status, 1);
    EXPECT_NE(run.result.out.find("Scene Data Corrupt, please contact Corvanta\n"),
              std::string::npos)
        << run.result.out;
}

}  // namespace
