// The first game's program plays scene files written here; the trace shows which scenes it
// chose and what became of each shot. The films run at 30 frames per second, so frame f of a
// scene shows about 33 (f - 1) ms after the scene's movie opened.
#include <gtest/gtest.h>

#include "tests/support/scene_run.h"

using namespace test_support;
using Events = std::vector<std::string>;

namespace {

// scene1 (frames 1-60) has a zone over (100, 40)-(200, 120) that leads to scene2; its own
// next scene is scene3. `insop` is its INSOP line.
std::string ZoneScenes(const std::string& insop) {
    return "SCENE scene1 1 60\nZONES zone1\n" + insop +
           "\nNEXT scene3\n;\n"
           "ZONE zone1 1 60\nRECT 100 40 200 120 scene2 100 DEFAULT 0\n;\n"
           "SCENE scene2 1 5\n;\nSCENE scene3 1 5\n;\nSTART scene1\nEND\n";
}
const std::vector<SceneMovie> kZoneMovies = {{"scene1", 60}, {"scene2", 5}, {"scene3", 5}};

TEST(ProgramScenes, ZoneHitPlaysTheRectanglesSceneWithoutTheNextSceneOp) {
    SceneRun run = RunScenes(ZoneScenes("INSOP DEFAULT 0"), kZoneMovies, "300 click 150 80\n");
    EXPECT_EQ(run.events, (Events{"scene scene1", "shot 150 80 zone zone1", "scene scene2",
                                  "exit 0"}));
    EXPECT_EQ(run.result.status, 0);
}

TEST(ProgramScenes, MissWithoutSkipPlaysTheSceneToItsEnd) {
    SceneRun run = RunScenes(ZoneScenes("INSOP DEFAULT 0"), kZoneMovies, "300 click 250 80\n");
    EXPECT_EQ(ScenesAndShots(run.events),
              (Events{"scene scene1", "shot 250 80 miss", "scene scene3"}));
    EXPECT_GT(EventTime(run.result.trace, "scene scene3"), 1900);
}

TEST(ProgramScenes, SkipLeavesThroughTheNextSceneOpRightAfterAShot) {
    SceneRun run = RunScenes(ZoneScenes("INSOP SHOOTPAST 0"), kZoneMovies, "300 click 250 80\n");
    EXPECT_EQ(ScenesAndShots(run.events),
              (Events{"scene scene1", "shot 250 80 miss", "scene scene3"}));
    long shot = EventTime(run.result.trace, "shot 250 80 miss");
    EXPECT_LT(EventTime(run.result.trace, "scene scene3") - shot, 100);
}

TEST(ProgramScenes, MovieEndingBeforeTheLastFrameEndsTheSceneAsItsEnd) {
    SceneRun run = RunScenes(
        "SCENE scene1 1 3000\nNEXT scene2\n;\nSCENE scene2 1 5\n;\nSTART scene1\nEND\n",
        {{"scene1", 10}, {"scene2", 5}}, "");
    EXPECT_EQ(run.events, (Events{"scene scene1", "scene scene2", "exit 0"}));
    EXPECT_LT(EventTime(run.result.trace, "scene scene2"), 1000);
}

TEST(ProgramScenes, SixShotsThenTheEmptyGunAndThePanelStripCostsNothing) {
    std::string script;
    for (int i = 0; i < 6; ++i) script += std::to_string(200 + 100 * i) + " click 250 80\n";
    script += "850 click 150 180\n";  // the bottom panel
    script += "1000 click 250 80\n";
    script += "1100 click 160 190 right\n";  // reload in the panel
    script += "1200 click 250 80\n";
    SceneRun run = RunScenes(
        "SCENE scene1 1 60\n;\nSTART scene1\nEND\n", {{"scene1", 60}}, script);
    Events expected = {"scene scene1"};
    for (int i = 0; i < 6; ++i) expected.push_back("shot 250 80 miss");
    expected.push_back("shot 150 180 menu");
    expected.push_back("shot 250 80 empty");
    expected.push_back("shot 250 80 miss");
    EXPECT_EQ(ScenesAndShots(run.events), expected);
}

TEST(ProgramScenes, HeldTriggerGivesOneShot) {
    SceneRun run = RunScenes("SCENE scene1 1 60\n;\nSTART scene1\nEND\n", {{"scene1", 60}},
                             "200 move 250 80\n300 press left\n1200 release left\n");
    EXPECT_EQ(ScenesAndShots(run.events), (Events{"scene scene1", "shot 250 80 miss"}));
}

TEST(ProgramScenes, FirstGamesPanelStripLeavesTheShotForTheSkip) {
    SceneRun run = RunScenes(ZoneScenes("INSOP SHOOTPAST 0"), kZoneMovies, "300 click 150 180\n");
    EXPECT_EQ(ScenesAndShots(run.events),
              (Events{"scene scene1", "shot 150 180 menu", "scene scene3"}));
    EXPECT_LT(EventTime(run.result.trace, "scene scene3"), 500);
}

TEST(ProgramScenes, TimedPauseHoldsTheFilm) {
    const std::string scenes =
        "SCENE scene1 1 30\nPREOP PAUSE 0\nINSOP PAUSE 10\nDATA 20 .\nNEXT scene2\n;\n"
        "SCENE scene2 1 5\n;\nSTART scene1\nEND\n";
    SceneRun run = RunScenes(scenes, {{"scene1", 30}, {"scene2", 5}}, "");
    long start = EventTime(run.result.trace, "scene scene1");
    long next = EventTime(run.result.trace, "scene scene2");
    // 20 units of 37119 clock periods hold the film about 622 ms beyond its second.
    EXPECT_GT(next - start, 1000 + 550);
    EXPECT_LT(next - start, 1000 + 750);
}

// A shoot-out from frame 10 to frame 25 in a 2 s scene. Its film opens with a fade, which
// puts frame 1 about 250 ms into the program, frame 10 at about 550 ms and frame 25 at about
// 1050 ms.
const char kShootout[] =
    "SCENE scene1 1 60\nPREOP PRESHOOTOUT #10to25\nINSOP DOSHOOTOUT 0\nNXTSCN DRAWGUN\n"
    "NEXT scene2\n;\nSCENE scene2 1 5\n;\nSTART scene1\nEND\n";
const std::vector<SceneMovie> kShootoutMovies = {{"scene1", 60}, {"scene2", 5}};

TEST(ProgramScenes, ShootoutDrawnBetweenItsFramesLeavesAtOnce) {
    SceneRun run = RunScenes(kShootout, kShootoutMovies,
                             "300 click 250 80\n350 click 160 190 right\n400 click 250 80\n"
                             "750 click 160 190 right\n");
    // The gun is empty from the start and a reload before the draw is refused.
    EXPECT_EQ(ScenesAndShots(run.events),
              (Events{"scene scene1", "shot 250 80 empty", "shot 250 80 empty", "scene scene2"}));
    long start = EventTime(run.result.trace, "scene scene1");
    long next = EventTime(run.result.trace, "scene scene2");
    EXPECT_LT(next - start, 600);
}

TEST(ProgramScenes, ShootoutWithoutReloadPlaysToItsEnd) {
    SceneRun run = RunScenes(kShootout, kShootoutMovies, "1500 click 160 190 right\n");
    long start = EventTime(run.result.trace, "scene scene1");
    long next = EventTime(run.result.trace, "scene scene2");
    EXPECT_GT(next - start, 1900);
}

TEST(ProgramScenes, SkullRefillsTheGunOnce) {
    const std::string scenes =
        "SCENE scene1 1 90\nZONES skull\n;\n"
        "ZONE skull 1 90\nPTRFB SKULL\nRECT 100 40 200 120 scene1 0 SKULL 0\n;\n"
        "START scene1\nEND\n";
    std::string script;
    int t = 100;
    auto shoot = [&](int x) {
        script += std::to_string(t) + " click " + std::to_string(x) + " 80\n";
        t += 80;
    };
    for (int i = 0; i < 5; ++i) shoot(250);  // 1 shot left
    shoot(150);                              // the skull: 9 shots
    shoot(150);                              // taken already: only a shot spent
    for (int i = 0; i < 8; ++i) shoot(250);
    shoot(250);                              // empty
    SceneRun run = RunScenes(scenes, {{"scene1", 90}}, script);
    Events expected = {"scene scene1"};
    for (int i = 0; i < 5; ++i) expected.push_back("shot 250 80 miss");
    expected.push_back("shot 150 80 zone skull");
    expected.push_back("shot 150 80 zone skull");
    for (int i = 0; i < 8; ++i) expected.push_back("shot 250 80 miss");
    expected.push_back("shot 250 80 empty");
    EXPECT_EQ(ScenesAndShots(run.events), expected);
}

// A skip with both pending slots empty leaves through the scene's NXTSCN op, which takes a
// life from the player who shot: at full lives, two are left.
TEST(ProgramScenes, LifeLostThroughASkipIsThePlayersWhoShot) {
    const struct {
        const char* nxtscn;
        Events after;  // the scenes after the shot
    } kCases[] = {
        {"DIED", {"scene scene150"}},  // the two-lives-left scene
        // The first victim's scene, then the town rather than the game-over scene.
        {"KILLMAN", {"scene scene155", "scene scene28"}},
        {"KILLWOMAN", {"scene scene154", "scene scene28"}},
    };
    std::string others;
    std::vector<SceneMovie> movies = {{"scene40", 60}};
    for (int n : {28, 148, 149, 150, 152, 153, 154, 155, 212, 255}) {
        const std::string name = "scene" + std::to_string(n);
        others += "SCENE " + name + " 1 5\n;\n";
        movies.push_back({name, 5});
    }
    for (const auto& c : kCases) {
        const std::string scenes = "SCENE scene40 1 60\nINSOP SHOOTPAST 0\nNXTSCN " +
                                   std::string(c.nxtscn) + "\n;\n" + others +
                                   "START scene40\nEND\n";
        SceneRun run = RunScenes(scenes, movies, "300 click 250 80\n");
        Events expected = {"scene scene40", "shot 250 80 miss"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(ScenesAndShots(run.events), expected) << c.nxtscn;
    }
}

TEST(ProgramScenes, SceneWhoseMovieIsMissingEndsWithTheSceneInTheMessage) {
    SceneRun run = RunScenes("SCENE scene1 1 60\nNEXT scene2\n;\nSCENE scene2 1 5\n;\n"
                             "START scene1\nEND\n",
                             {{"scene1", 3}}, "");
    EXPECT_EQ(run.result.status, 1);
    EXPECT_NE(run.result.out.find("SetFrame: stat=-2 scene=scene2"), std::string::npos)
        << run.result.out;
}

}  // namespace

namespace {

// "scene28" stands for the town: every placeholder test asks the town for its scene, and
// every fifth ask gives a shoot-out (scene107, scene108, ...). PAUSFI tests twice, so the
// fifth ask falls between its two tests and the second one takes the town back.
TEST(ProgramScenes, TownPlaceholderIsAskedByEveryTestOfAPausingFadeIn) {
    const std::string scenes =
        "SCENE scene1 1 3\nNEXT scene28\n;\n"
        "SCENE scene28 1 3\nPREOP PAUSFI 0\nNEXT scene28\n;\n"
        "SCENE scene107 1 3\n;\nSCENE scene108 1 3\n;\nSTART scene1\nEND\n";
    SceneRun run = RunScenes(
        scenes, {{"scene1", 3}, {"scene28", 3}, {"scene107", 3}, {"scene108", 3}}, "");
    // Asks: 1 at scene1's end; 2, 3 on entry; 4 at the end; 5 (scene107), 6 on entry; 7; 8,
    // 9; 10 (scene108) at the end.
    EXPECT_EQ(run.events, (Events{"scene scene1", "scene scene28", "scene scene28",
                                  "scene scene28", "scene scene108", "exit 0"}));
}

}  // namespace
