// The first game's town: which town scene plays, the shoot-outs in between, and the
// buildings chosen on the town picture.
#include <gtest/gtest.h>

#include "base/fatal.h"
#include "rules/game1/game_vars.h"
#include "rules/game1/story_ops.h"
#include "tests/support/rule_scenes.h"

namespace {
using test_support::NameOf;
using test_support::NumberedScenes;

// Every scene the town and its buildings lead to.
std::vector<std::string> TownScenes() {
    // Scenes 28 to 43 hold the town's states, 107 to 109 the shoot-outs, and 51 to 61 in steps of
    // two the bank's robbers. An op that misses its scene ends the program, so the list has to
    // cover what the tests can reach.
    std::vector<std::string> names = NumberedScenes(28, 43);
    test_support::Append(names, NumberedScenes(107, 109));
    test_support::Append(names, NumberedScenes(51, 61, 2));
    for (const char* name : {"scene45", "scene67", "scene69", "scene69b", "scene76",
                             "scene114", "scene118", "scene119", "scene122", "scene130",
                             "scene186", "scene214", "scene250"})
        names.push_back(name);
    return names;
}

class TownRules : public ::testing::Test {
protected:
    void SetUp() override { scenes.Load(TownScenes()); }
    test_support::RuleScenes scenes;
};

TEST_F(TownRules, EveryFifthVisitIsAShootoutCyclingThroughScenes107To109) {
    // The stage stays fixed, so an ordinary visit gives scene34 and a different scene can only be
    // a shoot-out.
    BEEN_TO = kBeenSaloon | kBeenBank;
    std::vector<std::string> shown;
    for (int visit = 1; visit <= 21; ++visit) shown.push_back(NameOf(PickTown()));
    for (int visit = 1; visit <= 21; ++visit) {
        const char* expected = "scene34";
        // The count reaches 5, 10 and 15 on those visits. On visit 20 it goes back to 5, which
        // gives scene107 again, and visit 21 makes it 6.
        if (visit == 5 || visit == 20) expected = "scene107";
        if (visit == 10) expected = "scene108";
        if (visit == 15) expected = "scene109";
        EXPECT_EQ(shown[visit - 1], expected) << "visit " << visit;
    }
    // The twentieth visit started the count over at 5.
    EXPECT_EQ(SHOOT_OUT_COUNT, 6);
}

TEST_F(TownRules, TownSceneFollowsTheLatestStageReached) {
    struct Case {
        int16_t beenTo;
        const char* scene;
    };
    // A later stage wins over the earlier ones: the hideout flag gives scene76 whatever the lower
    // bits say, and the final shoot-out wins over both the hideout and the sign posts. 0xF is the
    // four buildings finished, while 0xE still lacks one and stays in town.
    const Case cases[] = {
        {0, "scene28"},
        {kBeenSaloon, "scene30"},
        {kBeenSaloon | kBeenBank, "scene34"},
        {kBeenSaloon | kBeenStable | kBeenBank, "scene36"},
        {0xE, "scene43"},
        {0xF, "scene186"},
        {0x1F, "scene186"},
        {0x3F | kBeenSignPosts, "scene214"},
        {0x7F | kBeenHideout, "scene76"},
        {kBeenFinalShootout | kBeenHideout | kBeenSignPosts, "scene250"},
        {kBeenTossFailed, "scene186"},
    };
    for (const Case& c : cases) {
        BEEN_TO = c.beenTo;
        // PickTown counts its visits. Without the reset the fifth case would show the shoot-out
        // scene107 instead of scene43.
        SHOOT_OUT_COUNT = 0;
        EXPECT_EQ(NameOf(PickTown()), c.scene) << "BEEN_TO " << c.beenTo;
    }
}

// The four variables start non-zero so that clearing shows. BAD_MEN is the exception and must keep
// its value, although the record of the scenes drawn is wiped.
TEST_F(TownRules, ATownVisitForgetsTheSkullTheSignPostAndTheOutlawsDrawn) {
    HAD_SKULL = 1;
    MAP_POS = 2;
    BAD_MEN_BITS = 0x15;
    BAD_MEN = 4;
    PickTown();
    EXPECT_EQ(HAD_SKULL, 0);
    EXPECT_EQ(MAP_POS, 0);
    EXPECT_EQ(BAD_MEN_BITS, 0);
    EXPECT_EQ(BAD_MEN, 4);
}

// The town picture's quadrants, their edges, and what a building's state makes of a shot.
TEST_F(TownRules, MenuSelectChoosesTheBuildingByQuadrantAndItsState) {
    struct Case {
        int16_t x, y;
        int16_t beenTo, gotInto;
        const char* scene;  // null: the shot changes nothing
        uint16_t entryFlags;
    };
    // The first four rows sit on both sides of the borders, x 183 and 184 and y 87 and 88. The
    // rest use points well inside a quadrant and vary the state: not entered, entered before, or
    // finished.
    const Case cases[] = {
        {183, 87, 0, 0, "scene122", 0},            // stable: left, upper half
        {184, 87, 0, 0, "scene67", 0},             // saloon: x = 184 is the right half
        {183, 88, 0, 0, "scene114", 0},            // office: y = 88 is the lower half
        {184, 88, 0, 0, "scene45", 0},             // bank
        {10, 10, 0, kIntoStable, "scene130", 0},   // stable entered before
        {10, 150, 0, kIntoOffice, "scene119", 0},  // office entered, saloon not done
        {10, 150, kBeenSaloon, kIntoOffice, "scene118", 0},
        {300, 10, 0, kIntoSaloon, "scene69b", 3},
        {10, 10, kBeenStable, 0, nullptr, 0},  // finished buildings take no shots
        {300, 10, kBeenSaloon, kIntoSaloon, nullptr, 0},
        {300, 150, kBeenBank, 0, nullptr, 0},
        {10, 150, kBeenOffice, kIntoOffice, nullptr, 0},
    };
    Scene* town = scenes.Named("scene28");
    for (const Case& c : cases) {
        BEEN_TO = c.beenTo;
        GOT_INTO = c.gotInto;
        // Both pointers stand on the town picture, so a shot that changes nothing leaves scene28,
        // which is what a null scene in the table stands for.
        curScene = playingScene = town;
        // The row for the saloon entered before leaves 3 here, which would fail the finished
        // building after it.
        sceneEntryFlags = 0;
        ShotPos shot{c.x, c.y};
        RecthitMenuSelect(nullptr, &shot);
        EXPECT_EQ(NameOf(curScene), c.scene ? c.scene : "scene28") << c.x << "," << c.y;
        EXPECT_EQ(sceneEntryFlags, c.entryFlags) << c.x << "," << c.y;
    }
}

// The bank's entry, scene45, is left out and the robbers' sequence starts at once, so BAD_MEN
// already counts the first of them.
TEST_F(TownRules, BankEnteredBeforeGoesStraightToItsRobbers) {
    GOT_INTO = kIntoBank;
    curScene = playingScene = scenes.Named("scene28");
    ShotPos shot{250, 150};
    RecthitMenuSelect(nullptr, &shot);
    EXPECT_EQ(sceneEntryFlags, 3);
    EXPECT_EQ(BAD_MEN, 1);
    std::string robber = NameOf(curScene);
    // The comparison is by text, where scene6 also sorts between scene51 and scene61; the length
    // of seven rules it out.
    EXPECT_TRUE(robber >= "scene51" && robber <= "scene61" && robber.size() == 7) << robber;
}

// The order is stable, office, saloon, bank. A saloon entered but not finished gives scene69 here,
// not the scene69b that a shot on the town picture gives. With the four finished, the choice falls
// to scene186.
TEST_F(TownRules, AutoSelectTakesTheFirstUnfinishedBuilding) {
    struct Case {
        int16_t beenTo, gotInto;
        const char* scene;
    };
    const Case cases[] = {
        {0, 0, "scene122"},
        {kBeenStable, 0, "scene114"},
        {kBeenStable | kBeenOffice, 0, "scene67"},
        {kBeenStable | kBeenOffice, kIntoSaloon, "scene69"},
        {kBeenStable | kBeenOffice | kBeenSaloon, 0, "scene45"},
        {0xF, 0, "scene186"},
    };
    for (const Case& c : cases) {
        BEEN_TO = c.beenTo;
        GOT_INTO = c.gotInto;
        NxtscnAutoSelect(nullptr);
        EXPECT_EQ(NameOf(curScene), c.scene) << c.beenTo;
    }
}

TEST_F(TownRules, FinishingABuildingMarksItAndReturnsToTown) {
    // Between them the four ops must set the low four bits of BEEN_TO, 0xF. The scene is checked
    // after the last one, when no building is left, hence scene186.
    SceneOp finish[] = {NxtscnFinishSaloon, NxtscnFinishStable, NxtscnFinishBank,
                        NxtscnFinishOffice};
    for (SceneOp op : finish) op(nullptr);
    EXPECT_EQ(BEEN_TO, 0xF);
    EXPECT_EQ(NameOf(curScene), "scene186");
    // Cleared so that the saloon counts as unfinished, which gives scene119; once it is finished
    // the same op gives scene118.
    BEEN_TO = 0;
    NxtscnPickSaloon(nullptr);
    EXPECT_EQ(NameOf(curScene), "scene119");
    BEEN_TO = kBeenSaloon;
    NxtscnPickSaloon(nullptr);
    EXPECT_EQ(NameOf(curScene), "scene118");
}

TEST(TownRulesMissing, EachOpNamesItsMissingScene) {
    struct Case {
        void (*run)();
        const char* message;
    };
    const Case cases[] = {
        {[] { PickTown(); }, "pick_town couldn't find scene\n"},
        {[] {
             // The corner lies in the stable's quadrant, whose scene122 is not loaded.
             ShotPos shot{0, 0};
             RecthitMenuSelect(nullptr, &shot);
         },
         "Couldn't find scene in rect_menuselect\n"},
        {[] { NxtscnAutoSelect(nullptr); }, "scene_nxtscn_autosel couldn't find scene\n"},
        {[] { NxtscnPickSaloon(nullptr); }, "scene_nxtscn_picsaloon couldn't find scene\n"},
    };
    for (const Case& c : cases) {
        // Each case ends its process, so it runs in a child and loads its own scenes there instead
        // of using the fixture.
        EXPECT_EXIT(
            {
                test_support::FatalMessagesToStandardError();
                test_support::RuleScenes scenes;
                scenes.Load({"scene1"});
                c.run();
            },
            ::testing::ExitedWithCode(1), std::string("^") + c.message + "$");
    }
}

}  // namespace
