// The first game's saloon timing, the prospector's mine and its map, the sign posts and the
// hideout.
#include <gtest/gtest.h>

#include "movie/movie_player.h"
#include "rules/game1/game_vars.h"
#include "rules/game1/story_ops.h"
#include "tests/support/rule_scenes.h"

namespace {
using test_support::Append;
using test_support::NameOf;
using test_support::NumberedScenes;

// Calls the first game's ride ops directly, with no film playing: a test sets the game variables,
// calls an op, often with a scene and a frame number, and reads back curScene and the variables
// the op left. These are globals, so a call sees what the call before it left, and tests with
// several steps put them back in between. The saloon tests run on two small scenes written out as
// text; the mine, sign post and hideout tests need their scenes only by name, and this list
// supplies the names.
std::vector<std::string> RideScenes() {
    std::vector<std::string> names = NumberedScenes(160, 169);
    for (const char* name : {"scene188", "scene189", "scene192", "scene193", "scene208",
                             "scene210", "scene211", "scene214", "scene228", "scene243",
                             "scene70"})
        names.push_back(name);
    return names;
}

// The saloon's film: it leads on to scene70 and may be shot into scene69b.
const char kSaloon[] =
    "SCENE saloon 7000 8000\nNEXT scene70\nINSOP SKIPSALOON scene69b\n"
    "DATA 7900 7700 .\nNXTSCN PICSALOON\n;\n"
    "SCENE saloon2 7000 8000\nINSOP SKIPSALOON2 scene69b\nDATA 5 7200 .\n;\n"
    "SCENE scene69b 1 100\n;\nSCENE scene118 1 100\n;\nSCENE scene119 1 100\n;\n";

// GoogleTest builds a new fixture object for each test, so the scenes are loaded afresh and a
// pointer from scenes.Named serves within one test only. The load must come before the first op,
// because an op that cannot find its scene ends the program.
class RideRules : public ::testing::Test {
protected:
    void SetUp() override { scenes.Load(RideScenes(), kSaloon); }
    test_support::RuleScenes scenes;
};

// GOT_INTO links the two halves. Frame 7562 is the first that records the entry; once it is
// recorded, the same op skips the film at frame 7560, and leads to scene70, the scene's NEXT.
// Frame 7561 does neither.
TEST_F(RideRules, SaloonEntryIsSkippedOnALaterVisitOnlyBeforeItsEnd) {
    Scene* saloon = scenes.Named("saloon");
    curScene = saloon;
    InsopSkipSaloon(saloon, 7561);
    EXPECT_EQ(GOT_INTO, 0) << "at frame 7561 the entry is neither skipped nor recorded";
    InsopSkipSaloon(saloon, 7562);
    EXPECT_EQ(GOT_INTO, kIntoSaloon);
    EXPECT_EQ(curScene, saloon);

    // A non-zero marker: the skip has to clear it, or the pause of the film left behind would
    // carry over into scene70.
    pauseTime = 1234;
    InsopSkipSaloon(saloon, 7561);
    EXPECT_EQ(curScene, saloon);
    InsopSkipSaloon(saloon, 7560);
    EXPECT_EQ(NameOf(curScene), "scene70");
    EXPECT_EQ(pauseTime, 0u);
}

TEST_F(RideRules, SaloonIsShotIntoOnlyBetweenItsFrames) {
    Scene* saloon = scenes.Named("saloon");
    const struct {
        uint32_t frame;
        int16_t fired;
        bool shotIn;
    } cases[] = {
        {7165, 1, false}, {7166, 1, true}, {7816, 1, true}, {7817, 1, false}, {7400, 0, false},
    };
    for (const auto& c : cases) {
        curScene = saloon;
        // Frame 7817 is late enough to record the entry. Without this reset the row for frame 7400
        // would count as a later visit and skip to scene70 instead of staying in the saloon.
        GOT_INTO = 0;
        shotFired = c.fired;
        InsopSkipSaloon(saloon, c.frame);
        EXPECT_EQ(NameOf(curScene), c.shotIn ? "scene69b" : "saloon") << c.frame;
    }
}

TEST_F(RideRules, SecondSaloonPausesAtItsDataFrameAndStillShootsIntoItsInsopScene) {
    Scene* saloon = scenes.Named("saloon2");
    const uint16_t kinds = saloon->dataKinds;
    // With a step of 2 the film can go from frame 7199 to 7201 and miss 7200, the pause frame in
    // DATA 1. The call with frame 7201 below must therefore still start the pause.
    MovieFrameStep = 2;
    curScene = saloon;
    shotFired = 1;
    // Frame 7166 lies inside the shooting window but before the pause frame, so the shot is tested
    // apart from the pause.
    InsopSkipSaloon2(saloon, 7166);
    EXPECT_EQ(pauseActive, 0) << "before the pause frame";
    EXPECT_EQ(NameOf(curScene), "scene69b");

    curScene = saloon;
    shotFired = 0;
    InsopSkipSaloon2(saloon, 7201);
    EXPECT_EQ(pauseActive, 1);
    EXPECT_NE(pauseTime, 0u) << "paused at DATA 1's frame for DATA 0's length";
    EXPECT_EQ(curScene, saloon);
    // The scene's own INSOP argument is as the file gave it.
    EXPECT_EQ(saloon->dataKinds, kinds);
    EXPECT_STREQ(saloon->insopData.text, "scene69b");
}

TEST_F(RideRules, BartenderLivesWhenTheSaloonIsReachedBeforeFrame7909) {
    // The frame is given both in curFrame and as the argument, as the op may read either. The
    // scene is null, so the op has to manage without one.
    curFrame = 7908;
    InsopCheckSaloon(nullptr, curFrame);
    EXPECT_EQ(BARTENDER_ALIVE, 1);
    EXPECT_EQ(GOT_INTO, kIntoSaloon);
    curFrame = 7909;
    InsopCheckSaloon(nullptr, curFrame);
    EXPECT_EQ(BARTENDER_ALIVE, 0);
}

// The scene's line DATA 7900 7700 gives both limits. A dead bartender ends the film from frame
// 7900 on, through the INSOP scene. With him alive, a shot at frame 7701, just past 7700, runs the
// scene's NXTSCN op, which gives scene119 because the saloon is not finished.
TEST_F(RideRules, DeadBartenderLeadsToTheInsopSceneAndAShotEndsTheScene) {
    Scene* saloon = scenes.Named("saloon");
    BARTENDER_ALIVE = 0;
    curScene = saloon;
    curFrame = 7899;
    InsopCheckBartender(saloon, curFrame);
    EXPECT_EQ(curScene, saloon);
    curFrame = 7900;
    InsopCheckBartender(saloon, curFrame);
    EXPECT_EQ(NameOf(curScene), "scene69b");

    curScene = saloon;
    BARTENDER_ALIVE = 1;
    shotFired = 1;
    InsopCheckBartender(saloon, 7701);
    EXPECT_EQ(NameOf(curScene), "scene119") << "the scene's NXTSCN op chose";
}

// The item is not fixed, so the test accepts 0 to 2 and ties the scene to the value: PRO_CLUE 2
// must give scene162.
TEST_F(RideRules, SavedProspectorTellsWhichMineItemHoldsTheClue) {
    NxtscnSaveProspector(nullptr);
    EXPECT_TRUE(BEEN_TO & kBeenProspectorSaved);
    ASSERT_GE(PRO_CLUE, 0);
    ASSERT_LE(PRO_CLUE, 2);
    EXPECT_EQ(NameOf(curScene), "scene" + std::to_string(160 + PRO_CLUE));
}

TEST_F(RideRules, ClueAndLanternInEitherOrderGiveTheMap) {
    // The item that holds the clue, for each PRO_CLUE.
    const RecthitOp clueItem[] = {RecthitMineItem1, RecthitMineItem3, RecthitMineItem2};
    // A way of 1 means left, -1 right, and 0 that there is no sign post there. The third row,
    // scene166, is thus right, left, left.
    const struct {
        const char* map;
        int32_t ways[3];
    } maps[] = {
        {"scene164", {1, 1, 0}},   {"scene165", {1, -1, 0}},  {"scene166", {-1, 1, 1}},
        {"scene167", {-1, 1, -1}}, {"scene168", {-1, -1, 1}}, {"scene169", {-1, -1, -1}},
    };
    // Three clues, with the lantern before or after, make six rounds. The map may come only with
    // the second of the two finds, so curScene stays null after the first.
    for (int32_t clue = 0; clue < 3; ++clue) {
        for (bool lanternFirst : {false, true}) {
            PRO_CLUE = clue;
            GOT_CLUE = HAD_LANTERN = 0;
            curScene = nullptr;
            pauseTime = 99;
            // A wrong item lets the film go on.
            clueItem[(clue + 1) % 3](nullptr, nullptr);
            EXPECT_EQ(pauseTime, 0u);
            EXPECT_EQ(GOT_CLUE, 0);
            if (lanternFirst) RecthitMineLantern(nullptr, nullptr);
            EXPECT_EQ(curScene, nullptr);
            clueItem[clue](nullptr, nullptr);
            if (!lanternFirst) {
                EXPECT_EQ(GOT_CLUE, 1);
                EXPECT_EQ(curScene, nullptr);
                RecthitMineLantern(nullptr, nullptr);
            }
            std::string map = NameOf(curScene);
            // The six maps are equally acceptable, so the loop looks up the one that was picked
            // and compares its ways. Without this flag, a scene outside the table would pass with
            // nothing compared.
            bool known = false;
            for (const auto& m : maps) {
                if (map != m.map) continue;
                known = true;
                EXPECT_EQ(MAP[0], m.ways[0]);
                EXPECT_EQ(MAP[1], m.ways[1]);
                EXPECT_EQ(MAP[2], m.ways[2]);
            }
            EXPECT_TRUE(known) << map;
            EXPECT_TRUE(BEEN_TO & kBeenMineMap);
        }
    }
}

TEST_F(RideRules, SignsLeadIntoTheirStageOnlyUntilItIsDone) {
    // The op takes its target from the rectangle, so a rectangle with nothing but a scene is
    // enough.
    NZone rect{};
    rect.scene = scenes.Named("scene70");
    curScene = nullptr;
    RecthitProspSign(&rect, nullptr);
    EXPECT_EQ(NameOf(curScene), "scene70");
    curScene = nullptr;
    BEEN_TO = kBeenProspectorSaved;
    RecthitProspSign(&rect, nullptr);
    RecthitMineSign(&rect, nullptr);
    EXPECT_EQ(NameOf(curScene), "scene70");
    curScene = nullptr;
    BEEN_TO = kBeenMineMap;
    RecthitMineSign(&rect, nullptr);
    EXPECT_EQ(curScene, nullptr);
}

TEST_F(RideRules, SignPostsFollowTheMap) {
    // Map variant 2: right, left, left.
    MAP[0] = -1;
    MAP[1] = 1;
    MAP[2] = 1;
    struct Step {
        Scene* (*shoot)();
        const char* scene;
        int16_t mapPos;
    };
    // A shot at a sign only chooses the riding scene; MAP_POS moves when PickSign runs. At the
    // second sign post the map says left, so SignRight gives scene193 and leaves the position at
    // 1, while SignLeft gives scene228 and the next PickSign moves on to 2.
    const Step ride[] = {
        {SignLeft, "scene192", 0},   // wrong way at the first sign post
        {SignRight, "scene208", 0},  // ride on
        {PickSign, "scene188", 1},   // the second sign post
        {SignRight, "scene193", 1},
        {SignLeft, "scene228", 1},
        {PickSign, "scene189", 2},
        {SignLeft, "scene243", 2},
        {PickSign, "scene210", 3},  // past the last sign post: the hideout
    };
    for (const Step& step : ride) {
        EXPECT_EQ(NameOf(step.shoot()), step.scene);
        EXPECT_EQ(MAP_POS, step.mapPos);
    }
    EXPECT_EQ(MAX_MAP_POS, 3);
}

// MAX_MAP_POS 2 says the player has been as far as the third position. The right way at position 0
// therefore skips the riding scene and PickSign's step, and the second shot is already judged by
// MAP[1].
TEST_F(RideRules, AWayRiddenBeforeGoesOnToTheNextSignPostAtOnce) {
    MAP[0] = 1;
    MAP[1] = -1;
    MAP[2] = 0;
    MAX_MAP_POS = 2;
    MAP_POS = 0;
    EXPECT_EQ(NameOf(SignLeft()), "scene188");
    EXPECT_EQ(NameOf(SignRight()), "scene210") << "map value 0: no third sign post";
}

TEST_F(RideRules, SignPostShotsPastTheLastSignPostRideOnToTheHideout) {
    MAP[0] = MAP[1] = MAP[2] = 1;
    // MAP is filled at 0 to 2 only, so these positions must not be used as an index: 3 is the
    // first past the end, 32767 the largest int16_t, and -5 lies below the start.
    for (int16_t pos : {3, 7, 32767, -5}) {
        MAP_POS = pos;
        EXPECT_EQ(NameOf(SignRight()), "scene210") << pos;
        MAP_POS = pos;
        EXPECT_EQ(NameOf(SignLeft()), "scene210") << pos;
    }
}

TEST_F(RideRules, HideoutApproachesLeadOppositeWaysByTheBanksFlight) {
    // The bank's robbers set this when their sequence ends: 1 with scene49, 0 with scene48.
    HIDE_OUT_FRONT = 1;
    RecthitHideFront(nullptr, nullptr);
    EXPECT_EQ(NameOf(curScene), "scene214");
    RecthitHideRear(nullptr, nullptr);
    EXPECT_EQ(NameOf(curScene), "scene211");
    HIDE_OUT_FRONT = 0;
    RecthitHideFront(nullptr, nullptr);
    EXPECT_EQ(NameOf(curScene), "scene211");
    RecthitHideRear(nullptr, nullptr);
    EXPECT_EQ(NameOf(curScene), "scene214");
}

TEST(RideRulesMissing, EachOpNamesItsMissingScene) {
    struct Case {
        void (*run)();
        const char* message;
    };
    const Case cases[] = {
        {[] { PickMap(); }, "pick_map can't find a scene\n"},
        {[] { PickSign(); }, "pick_sign can't find a scene\n"},
        {[] { SignRight(); }, "map_right can't find a scene\n"},
        {[] { SignLeft(); }, "map_right can't find a scene\n"},
        {[] { NxtscnSaveProspector(nullptr); }, "scene_nxtscn_savprosp can't find scene\n"},
        {[] { RecthitHideFront(nullptr, nullptr); }, "scene_nxtscn_hidefront can't find scene\n"},
        {[] { RecthitHideRear(nullptr, nullptr); }, "scene_nxtscn_hiderear can't find scene\n"},
        {[] {
             // A shot at frame 7400 is inside the window, so the op looks for scene69x, which is
             // not loaded.
             shotFired = 1;
             InsopSkipSaloon(FindScene("saloon", sceneList), 7400);
         },
         "Scene scene69x Corrupt\n"},
        {[] {
             InsopCheckBartender(FindScene("saloon", sceneList), 7950);
         },
         "scene_iso_chkbartndr couldn't find scene\n"},
    };
    for (const Case& c : cases) {
        // EXPECT_EXIT runs its block in a child process, so the variables a case changes do not
        // reach the next one. The anchors make the message the whole of the error output.
        EXPECT_EXIT(
            {
                test_support::FatalMessagesToStandardError();
                test_support::RuleScenes scenes;
                scenes.Load({"scene1"}, "SCENE saloon 7000 8000\nINSOP SKIPSALOON scene69x\n;\n");
                c.run();
            },
            ::testing::ExitedWithCode(1), std::string("^") + c.message + "$");
    }
}

}  // namespace
