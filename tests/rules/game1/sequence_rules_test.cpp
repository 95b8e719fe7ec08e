// The first game's sequences: outlaws by difficulty, innocents and deaths with the game-over
// scenes they queue, bottles and tossed targets.
#include <gtest/gtest.h>

#include <set>

#include "machine/libc/rand.h"
#include "rules/game1/game_vars.h"
#include "rules/game1/story_ops.h"
#include "tests/support/rule_scenes.h"

namespace {
using test_support::Append;
using test_support::NameOf;
using test_support::NumberedScenes;

// Calls the first game's sequence ops again and again, as play would, and follows the scenes they
// choose until the sequence ends. BAD_MEN counts the steps of a sequence and BAD_MEN_BITS
// remembers which scenes were drawn, so an op's result depends on the calls before it. Deaths and
// shot innocents work through three scene pointers: curScene for what plays now, pendingScene for
// where play resumes, and queuedScene for the town or game-over scene to follow. These are globals
// shared by the ops, so the tests set them before the calls that depend on them.
std::vector<std::string> SequenceScenes() {
    std::vector<std::string> names = NumberedScenes(28, 43);
    Append(names, NumberedScenes(11, 21, 2));
    Append(names, NumberedScenes(51, 61, 2));
    Append(names, NumberedScenes(131, 141, 2));
    Append(names, NumberedScenes(229, 241, 2));
    Append(names, NumberedScenes(244, 248, 2));
    Append(names, NumberedScenes(148, 157));
    for (const char* name : {"scene48", "scene49", "scene65", "scene77", "scene87", "scene89",
                             "scene97", "scene105", "scene143", "scene171", "scene174",
                             "scene175", "scene178", "scene179", "scene182", "scene183",
                             "scene185", "scene186", "scene188", "scene210", "scene250",
                             "scene253"})
        names.push_back(name);
    return names;
}

// A scene that leads on to `next`, and one that leads back to town.
const char kLeadingScenes[] =
    "SCENE hit 1 100\nNEXT scene40\n;\n"
    "SCENE hittown 1 100\nNEXT SCENE28\n;\n";

// The game-over scenes are optional here, so that a derived fixture can leave them out. SetUp
// reads withGameOver while it builds the list; a change after that has no effect on what is
// loaded.
class SequenceRules : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> names = SequenceScenes();
        if (withGameOver) Append(names, {"scene212", "scene255"});
        scenes.Load(names, kLeadingScenes);
        // Three lives let a test lose one without reaching the game over; tests of the last life
        // set their own number.
        lives[0] = 3;
    }
    bool withGameOver = true;
    test_support::RuleScenes scenes;
};

// One run of a sequence: the state it starts from, and how many outlaws must appear, from which
// scenes, before the ending.
struct OutlawCase {
    const char* op;
    SceneOp run;
    int16_t beenTo;
    int32_t difficulty;
    int outlaws;                           // outlaw scenes before the sequence's end
    std::vector<std::string> outlawScenes;  // what they are drawn from
    const char* ending;                    // the scene after the outlaws
};

// One step of difficulty adds two outlaws: the bank has 9 at difficulty 1 and 13 at 3, the stable
// 9 at 1 and 11 at 2. A finished office takes two away from the stable, 9 to 7. The counts exceed
// the scenes to draw from, so scenes come round again: LROCKMAN shows 9 outlaws from three scenes.
TEST_F(SequenceRules, OutlawSequencesGrowWithDifficultyAndEndWithTheirScene) {
    MAP[1] = 1;  // the rock men's sequences end at the next sign post
    const std::vector<std::string> robbers = NumberedScenes(51, 61, 2);
    const std::vector<std::string> stable = NumberedScenes(131, 141, 2);
    const OutlawCase cases[] = {
        {"BANK", NxtscnBank, 0, 1, 9, robbers, "scene65"},
        {"BANK", NxtscnBank, 0, 3, 13, robbers, "scene65"},
        {"STABLE", NxtscnStable, 0, 1, 9, stable, "scene143"},
        {"STABLE", NxtscnStable, kBeenOffice, 1, 7, stable, "scene143"},
        {"STABLE", NxtscnStable, 0, 2, 11, stable, "scene143"},
        {"BROCKMAN", NxtscnBRockMan, 0, 1, 12, NumberedScenes(229, 241, 2), "scene188"},
        {"LROCKMAN", NxtscnLRockMan, 0, 2, 9, NumberedScenes(244, 248, 2), "scene188"},
        {"HOTELMEN", NxtscnHotelMen, 0, 1, 12,
         {"scene77", "scene87", "scene89", "scene97", "scene105"}, "scene250"},
    };
    for (const OutlawCase& c : cases) {
        BEEN_TO = c.beenTo;
        DIFFICULTY = c.difficulty;
        // The rock men's ending moves on to the next sign post, so the position is put back for
        // the case that follows.
        MAP_POS = 0;
        const std::set<std::string> allowed(c.outlawScenes.begin(), c.outlawScenes.end());
        int outlaws = 0;
        for (;;) {
            c.run(nullptr);
            std::string scene = NameOf(curScene);
            if (scene == c.ending) break;
            // The largest expected count is 13. The limit of 20 stops a sequence that does not
            // reach its ending from looping forever.
            ASSERT_LE(++outlaws, 20) << c.op;
            EXPECT_TRUE(allowed.count(scene)) << c.op << " " << scene;
        }
        EXPECT_EQ(outlaws, c.outlaws) << c.op << " D=" << c.difficulty;
        // The bank takes one call more than the others: scene65 ends the outlaws, and the next
        // call picks how the robbers flee, which later decides the hideout's front and rear.
        if (c.run == NxtscnBank) {
            // The robbers' end, after scene65.
            c.run(nullptr);
            EXPECT_TRUE(NameOf(curScene) == "scene48" || NameOf(curScene) == "scene49");
            EXPECT_EQ(HIDE_OUT_FRONT, NameOf(curScene) == "scene49" ? 1 : 0);
            EXPECT_TRUE(BEEN_TO & kBeenBank);
        }
        // Both must be back at 0, or the next sequence would start part of the way through and
        // with some of its scenes already used up.
        EXPECT_EQ(BAD_MEN, 0) << c.op;
        EXPECT_EQ(BAD_MEN_BITS, 0) << c.op;
    }
    // BEEN_TO is set anew for each case, so this flag comes from the last one, HOTELMEN.
    EXPECT_TRUE(BEEN_TO & kBeenFinalShootout);
}

TEST_F(SequenceRules, OutlawsDoNotRepeatUntilAllWereShown) {
    std::set<std::string> seen;
    // The bank has six scenes, 51 to 61 in steps of two, so six draws without a repeat show the
    // whole set.
    for (int i = 0; i < 6; ++i) {
        NxtscnBank(nullptr);
        seen.insert(NameOf(curScene));
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(SequenceRules, InnocentsShotCostALifeAndSendThePlayerBackToTown) {
    BEEN_TO = kBeenStable;
    // The order of the rows matters, because the scene depends on the kills before it: the same op
    // gives scene156 for the second person shot and scene157 for the third.
    const struct {
        SceneOp op;
        const char* scene;
    } kills[] = {
        {NxtscnKillWoman, "scene154"}, {NxtscnKillMan, "scene156"},
        {NxtscnKillMan, "scene157"},   {NxtscnKillWoman, "scene156"},
    };
    // Ten lives, so that four kills leave six and the town is queued each time rather than the
    // game over.
    lives[0] = 10;
    BAD_MEN = 3;
    int16_t expectedLives = 10;
    for (const auto& kill : kills) {
        kill.op(nullptr);
        EXPECT_EQ(NameOf(curScene), kill.scene);
        EXPECT_EQ(lives[0], --expectedLives);
        EXPECT_EQ(NameOf(queuedScene), "scene31");
        EXPECT_EQ(BAD_MEN, 0);
    }
    EXPECT_EQ(PEOPLE_KILLED, 4);
}

TEST_F(SequenceRules, FirstManShotHasItsOwnSceneAndTheShotCountsAsRectangleHitToo) {
    RecthitKillMan(nullptr, nullptr);
    EXPECT_EQ(NameOf(curScene), "scene155");
    EXPECT_EQ(lives[0], 2);
}

// The victim's scene still plays first; the game over only waits in queuedScene.
TEST_F(SequenceRules, InnocentShotWithTheLastLifeQueuesGameOver) {
    lives[0] = 1;
    NxtscnKillMan(nullptr);
    EXPECT_EQ(lives[0], 0);
    EXPECT_EQ(NameOf(queuedScene), "scene212");
    EXPECT_EQ(NameOf(curScene), "scene155");
}

TEST_F(SequenceRules, DeathResumesWhereTheSceneWouldHaveLed) {
    struct Case {
        int16_t livesBefore;
        const char* scene;      // the death scene
        const char* pending;    // where play resumes
    };
    const Case cases[] = {
        {3, "scene150", "scene40"},
        {2, "scene152", "scene40"},
    };
    for (const Case& c : cases) {
        lives[0] = c.livesBefore;
        pendingScene = queuedScene = nullptr;
        // Set to 1 so that the sum of 0 below shows the death has cleared them.
        HAD_SKULL = GOT_CLUE = HAD_LANTERN = BAD_MEN = 1;
        NxtscnDied(scenes.Named("hit"));
        EXPECT_EQ(NameOf(curScene), c.scene);
        EXPECT_EQ(NameOf(pendingScene), c.pending);
        EXPECT_EQ(queuedScene, nullptr);
        EXPECT_EQ(HAD_SKULL + GOT_CLUE + HAD_LANTERN + BAD_MEN, 0);
    }
}

// The scene leads to scene28, the town before anything is done. With the bank finished, the death
// must resume in the town scene for that state, scene33, and not in the one named by NEXT.
TEST_F(SequenceRules, DeathOnTheWayToTownResumesInTown) {
    BEEN_TO = kBeenBank;
    NxtscnDied(scenes.Named("hittown"));
    EXPECT_EQ(NameOf(pendingScene), "scene33");
}

// The second player's two lives go as well. Nothing is left to resume, so pendingScene stays null.
// A last life lost this way queues scene255, where one lost by shooting an innocent queues
// scene212.
TEST_F(SequenceRules, LastDeathEndsBothPlayersLivesAndQueuesGameOver) {
    lives[0] = 1;
    lives[1] = 2;
    NxtscnDied(scenes.Named("hit"));
    EXPECT_EQ(NameOf(curScene), "scene153");
    EXPECT_EQ(lives[0], 0);
    EXPECT_EQ(lives[1], 0);
    EXPECT_EQ(pendingScene, nullptr);
    EXPECT_EQ(NameOf(queuedScene), "scene255");
}

// Two scenes are possible, so the test accepts either.
TEST_F(SequenceRules, DeathWithLivesBeyondTheCountedOnesPlaysAGenericScene) {
    lives[0] = 6;
    DieScene(0);
    EXPECT_TRUE(NameOf(curScene) == "scene148" || NameOf(curScene) == "scene149");
}

TEST_F(SequenceRules, FourBottlesWithoutRepeatsThenTheEndOfPractice) {
    std::set<std::string> bottles;
    for (int i = 0; i < 4; ++i) {
        NxtscnPickBottle(nullptr);
        bottles.insert(NameOf(curScene));
    }
    EXPECT_EQ(bottles.size(), 4u);
    for (const std::string& bottle : bottles) EXPECT_NE(bottle, "scene253");
    NxtscnPickBottle(nullptr);
    EXPECT_EQ(NameOf(curScene), "scene253");
}

// Hits and misses count alike towards the four tosses, and only a hit scores, 100 each. The calls
// are miss, hit, miss, hit: the score is 100 after three and 200 after the fourth, which leads to
// scene185 instead of the scene's NEXT.
TEST_F(SequenceRules, ThreeTossesPassAndTheFourthEndsTheSequence) {
    Scene* toss = scenes.Named("hit");
    NxtscnMissToss(toss);
    EXPECT_EQ(NameOf(curScene), "scene40");
    NxtscnHitToss(toss);
    NxtscnMissToss(toss);
    EXPECT_EQ(NameOf(curScene), "scene40");
    EXPECT_EQ(score[0], 100);
    EXPECT_FALSE(BEEN_TO & kBeenTossFailed);
    NxtscnHitToss(toss);
    EXPECT_EQ(NameOf(curScene), "scene185");
    EXPECT_EQ(score[0], 200);
    EXPECT_TRUE(BEEN_TO & kBeenTossFailed);
    EXPECT_EQ(BAD_MEN, 0);
}

TEST_F(SequenceRules, TossHitScoresNothingOnceTheLivesAreGone) {
    lives[0] = 0;
    NxtscnHitToss(scenes.Named("hit"));
    EXPECT_EQ(score[0], 0);
}

TEST_F(SequenceRules, PickTossDrawsFromTheTossTable) {
    const std::set<std::string> tosses = {"scene171", "scene174", "scene175", "scene178",
                                          "scene179", "scene182", "scene183"};
    std::set<std::string> seen;
    // Seven draws for seven scenes: the sets are equal only if no scene repeats and none comes
    // from elsewhere.
    for (int i = 0; i < 7; ++i) {
        NxtscnPickToss(nullptr);
        seen.insert(NameOf(curScene));
    }
    EXPECT_EQ(seen, tosses);
}

class SequenceRulesWithoutGameOver : public SequenceRules {
protected:
    void SetUp() override {
        // This has to come before the base SetUp, which reads it while loading.
        withGameOver = false;
        SequenceRules::SetUp();
    }
};

TEST_F(SequenceRulesWithoutGameOver, MissingGameOverScenesQueueNothing) {
    lives[0] = 1;
    NxtscnKillWoman(nullptr);
    EXPECT_EQ(queuedScene, nullptr);
    // The woman's death used up the last life, so it is given back to make the next death a last
    // one too.
    lives[0] = 1;
    NxtscnDied(scenes.Named("hit"));
    EXPECT_EQ(queuedScene, nullptr);
    EXPECT_EQ(NameOf(curScene), "scene153");
}

TEST(SequenceRulesMissing, EachOpNamesItsMissingScene) {
    struct Case {
        void (*run)();
        const char* message;
    };
    const Case cases[] = {
        {[] { NxtscnBank(nullptr); }, "scene_nxtscn_bank can't find scene\n"},
        {[] { NxtscnStable(nullptr); }, "scene_nxtscn_stable can't find scene\n"},
        {[] { NxtscnBRockMan(nullptr); }, "scene_nxtscn_brockman can't find scene\n"},
        {[] { NxtscnLRockMan(nullptr); }, "scene_nxtscn_lrockman can't find scene\n"},
        {[] { NxtscnHotelMen(nullptr); }, "scene_nxtscn_hotelmen can't find scene\n"},
        {[] { NxtscnPickToss(nullptr); }, "scene_nxtscn_picktoss can't find scene\n"},
        {[] {
             // Three tosses are already counted, so this miss is the fourth and looks for the
             // ending scene.
             BAD_MEN = 3;
             NxtscnMissToss(nullptr);
         },
         "scene_nxtscn_misstoss can't find scene\n"},
        {[] {
             // Four bottles are already done, so this call goes for scene253.
             bottleCount = 4;
             NxtscnPickBottle(nullptr);
         },
         "pickbottle can't find scene253\n"},
        {[] {
             // With lives left the op also needs a town scene. For BEEN_TO 1 that is scene30,
             // which is loaded below, so the scene found missing is the victim's.
             lives[0] = 3;
             BEEN_TO = 1;
             NxtscnKillMan(nullptr);
         },
         "scene_nxtscn_killman can't find scene\n"},
        {[] { DieScene(0); }, "die failed to find next scene\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                test_support::FatalMessagesToStandardError();
                test_support::RuleScenes scenes;
                scenes.Load({"scene1", "scene30"});
                c.run();
            },
            ::testing::ExitedWithCode(1), std::string("^") + c.message + "$");
    }
}

}  // namespace
