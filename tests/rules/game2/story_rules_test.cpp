// The second game's rules: scene numbers, resuming after deaths, shoot-outs in between,
// the guides' routes, random legs and the death scenes.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "machine/libc/rand.h"
#include "rules/game2/game_vars.h"
#include "rules/game2/story_ops.h"
#include "rules/game2/story_tables.h"
#include "rules/game_definition.h"
#include "rules/pick_fresh.h"
#include "tests/support/rule_scenes.h"
#include "tests/support/second_game_scenes.h"

namespace {
using test_support::NameOf;

// Every scene the second game's rules can name by number.
std::vector<std::string> NumberedGameScenes() {
    // Numbers run from 1 up to and including the last scene, so there is no scene 0.
    std::vector<std::string> names;
    for (int n = 1; n <= test_support::kSecondGameLastScene; ++n)
        names.push_back(test_support::SecondGameName(n));
    return names;
}

// Gives each test the full set of scenes, a fixed random seed and freshly reset variables, so
// random picks repeat from run to run and a test sets only the values it depends on.
class Game2Rules : public ::testing::Test {
protected:
    void SetUp() override {
        scenes.Load(NumberedGameScenes());
        machine::Srand(1);
        ResetGameVars();
    }
    test_support::RuleScenes scenes;
};

TEST_F(Game2Rules, SceneNumbersNameSuffixedScenesByTheirTable) {
    const struct {
        int16_t number;
        const char* name;
    } cases[] = {{1, "scene1aa"}, {2, "scene2"},     {34, "scen34a"}, {50, "scene50"},
                 {227, "scen227a"}, {296, "scen296a"}, {311, "scene311"}};
    // Checks both directions: 34 must lead to "scen34a", and that scene must give back 34, whether
    // or not its name carries a suffix.
    for (const auto& c : cases) {
        Scene* scene = GoToNumber(c.number);
        EXPECT_EQ(NameOf(scene), c.name);
        EXPECT_EQ(SceneNumber(scene), c.number) << c.name;
    }
}

TEST_F(Game2Rules, ANewGameResumesAtTheStagecoachAfterADeathWithoutAShootout) {
    EXPECT_EQ(GOT_TO, 34);
    // Three is the count at which the next counted death would bring a shoot-out. It must still be
    // 3 at the end, which shows that a death resuming at scene 34 is neither counted nor
    // interrupted.
    SHOOT_OUT_CNT = 3;
    NxtscnDied(nullptr);
    EXPECT_EQ(lives[0], 2);
    EXPECT_EQ(TOTAL_DIES, 1);
    NxtscnPickUndertaker(nullptr);
    EXPECT_EQ(NameOf(curScene), "scen34a");
    EXPECT_EQ(SHOOT_OUT_CNT, 3);
}

TEST_F(Game2Rules, TheFirstDeathAfterTheStagecoachMeetsTheSecondPadre) {
    // A resume point of 60 with no padre met yet sends the player to the second padre, in either
    // of two scenes, and moves the resume point back to 50.
    GOT_TO = 60;
    NxtscnPickUndertaker(nullptr);
    EXPECT_TRUE(NameOf(curScene) == "scene47" || NameOf(curScene) == "scene49");
    EXPECT_EQ(WHICH_PADRE, 2);
    EXPECT_EQ(GOT_TO, 50);
}

TEST_F(Game2Rules, TheFourthCountedDeathAfterThePadresIsAShootoutLeadingBackToThem) {
    // With the padres already met, a death resumes at scene 50 directly and counts toward a
    // shoot-out.
    WHICH_PADRE = 2;
    GOT_TO = 50;
    for (int death = 1; death <= 3; ++death) {
        NxtscnPickUndertaker(nullptr);
        EXPECT_EQ(NameOf(curScene), "scene50") << death;
    }
    NxtscnPickUndertaker(nullptr);
    int16_t shootout = SceneNumber(curScene);
    // Scene 201 is left out of the accepted set, as PickShootout gives it at difficulty 2 but not
    // at 1.
    EXPECT_TRUE(std::set<int16_t>({171, 188, 197, 199, 203}).count(shootout)) << shootout;
    EXPECT_EQ(SHOOTOUT_FROM_DIE, 1);
    EXPECT_EQ(SHOOT_OUT_CNT, 0);
    // SHOOTOUT_FROM_DIE makes the end of the shoot-out return to the resume point in GOT_TO rather
    // than go on with a route, and it is cleared once used.
    NxtscnFinishGenericScene(nullptr);
    EXPECT_EQ(NameOf(curScene), "scene50");
    EXPECT_EQ(SHOOTOUT_FROM_DIE, 0);
}

TEST_F(Game2Rules, OutOfLivesTheUndertakerLeadsToGameOver) {
    lives[0] = 0;
    NxtscnPickUndertaker(nullptr);
    EXPECT_EQ(NameOf(curScene), "scene311");
}

// Three steps play positions 1 to 3 of the route, the fourth gives way to a shoot-out, and the
// fifth plays the scene that was held back. Five steps therefore end at position 4, not 5.
TEST_F(Game2Rules, RouteStepsInterposeAShootoutAndThenReplayTheStep) {
    THIS_GUIDE = kGuideBeaver;
    // Beaver's route: 74, 80, 184, 85, 87, ...; the first step leaves position 0.
    std::vector<std::string> played;
    for (int step = 0; step < 5; ++step) {
        GuideStep(kGuideBeaver);
        played.push_back(NameOf(curScene));
    }
    EXPECT_EQ(played[0], "scene80");
    EXPECT_EQ(played[1], "scene184");
    EXPECT_EQ(played[2], "scen85a");
    EXPECT_TRUE(std::set<std::string>({"scen171a", "scene188", "scen197a", "scen199a",
                                       "scen203a"})
                    .count(played[3]))
        << played[3];
    EXPECT_EQ(played[4], "scene87") << "the step the shoot-out interrupted";
    EXPECT_EQ(SB_GOT_TO, 4);
    EXPECT_EQ(movieOpenFlags, 3);
}

TEST_F(Game2Rules, QuickRoutePositionsNeitherCountNorFadeIn) {
    // Stepping on from position 6 reaches a quick entry. The shoot-out count stays at 0 and
    // movieOpenFlags keeps the 0 set here, where an ordinary step leaves 3.
    SB_GOT_TO = 6;
    movieOpenFlags = 0;
    GuideStep(kGuideBeaver);
    EXPECT_EQ(NameOf(curScene), "scene148");
    EXPECT_EQ(SHOOT_OUT_CNT, 0);
    EXPECT_EQ(movieOpenFlags, 0);
}

TEST_F(Game2Rules, GatlingGunRouteEntryShowsTwiceTheDifficultyOfItsScenes) {
    for (int32_t level = 1; level <= 3; ++level) {
        DIFFICULTY = level;
        // The route position is set back for every level, because the step below moves it on to
        // the gatling gun entry.
        SB_GOT_TO = 7;
        GuideStep(kGuideBeaver);
        int gatlingScenes = 0;
        // GuideStep has already opened the first gatling scene, and each finished one brings the
        // next until scene 139 ends the run. The levels give 2, 4 and 6 scenes, so the limit of 10
        // only stops a run that would never end.
        while (NameOf(curScene) != "scene139") {
            int16_t number = SceneNumber(curScene);
            EXPECT_TRUE(number >= 135 && number <= 137) << number;
            ASSERT_LE(++gatlingScenes, 10);
            NxtscnFinishGuyAtGatlingGun(nullptr);
        }
        EXPECT_EQ(gatlingScenes, 2 * level);
    }
}

TEST_F(Game2Rules, ShootoutsAtDifficultyOneNeverPickTheHardOneNorTheLastAgain) {
    for (int32_t level : {1, 2}) {
        DIFFICULTY = level;
        SHOOT_OUT_BITS = 0;
        // Minus one stands for no earlier shoot-out, matching the starting value of previous
        // below, so the first pick is free.
        LAST_SHOOT_OUT = -1;
        std::set<int16_t> seen;
        int16_t previous = -1;
        // Sixty picks from at most six scenes go round the set many times, so the check against
        // repeats also covers the points where a used-up set starts over.
        for (int pick = 0; pick < 60; ++pick) {
            int16_t number = PickShootout();
            EXPECT_NE(number, previous) << "level " << level << " pick " << pick;
            previous = number;
            seen.insert(number);
            EXPECT_EQ(WAS_A_SHOOTOUT, 1);
        }
        EXPECT_EQ(seen.size(), level == 1 ? 5u : 6u);
        EXPECT_EQ(seen.count(201), level == 1 ? 0u : 1u);
    }
}

TEST_F(Game2Rules, TheFirstPickOfARunNeverTakesIndexZero) {
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        machine::Srand(seed);
        // Each pick overwrites lastPick, so it has to be zeroed again for every seed. Zero reads
        // as "index 0 was picked last", which rules out scene88, the first of the village scenes.
        // Trying fifty seeds keeps a lucky draw from passing the test.
        lastPick = 0;
        NxtscnInitRandomVillage(nullptr);
        EXPECT_NE(NameOf(curScene), "scene88") << "seed " << seed;
    }
}

TEST_F(Game2Rules, RandomLegsHaveTheirLengthAndEnd) {
    // A random leg: the op that opens it, the op that moves it on, the scenes it may draw from and
    // the scene that ends it. Its length is twice the difficulty plus extra, so the village shows
    // 5 scenes at level 1 and 9 at level 3.
    struct Case {
        SceneOp start, next;
        int extra;
        std::set<int16_t> scenes;
        const char* end;
    };
    const Case cases[] = {
        {NxtscnInitRandomVillage, NxtscnPickVillageScenes, 3, {88, 90, 92, 94, 96, 98},
         "scene100"},
        {NxtscnInitRandomCave, NxtscnToCaveScenes, 6, {228, 230, 232, 234, 236}, "scene238"},
        // These end as a generic scene does: here GOT_TO names the train.
        {NxtscnInitRandomCowboys, NxtscnToCowboyScenes, 5,
         {205, 207, 210, 212, 214, 216, 218}, "scen244a"},
        {NxtscnInitRandomFarmyard, NxtscnToFarmyardScenes, 3, {220, 222, 297, 225},
         "scen244a"},
    };
    for (int32_t level = 1; level <= 3; ++level) {
        DIFFICULTY = level;
        for (const Case& c : cases) {
            // Two of the legs take their end scene from GOT_TO, so it must be set before the leg
            // starts, and no leg may change it.
            GOT_TO = 244;
            c.start(nullptr);
            int shown = 0;
            int16_t previous = -1;
            while (NameOf(curScene) != c.end) {
                int16_t number = SceneNumber(curScene);
                EXPECT_TRUE(c.scenes.count(number)) << number;
                EXPECT_NE(number, previous);
                previous = number;
                // The longest expected leg is the cave at level 3 with 2 * 3 + 6 = 12 scenes, so
                // 20 is reached only by a leg that misses its end.
                ASSERT_LE(++shown, 20);
                c.next(nullptr);
            }
            EXPECT_EQ(shown, 2 * level + c.extra) << c.end;
        }
    }
    EXPECT_EQ(GOT_TO, 244);
}

TEST_F(Game2Rules, OneLifeLeftShowsItsOwnDeathSceneInAboutFourDeathsOfTen) {
    for (int16_t players : {1, 2, 0}) {
        PLAYERS = players;
        lives[0] = 1;
        // The second player's lives are zero on purpose: reading them by mistake would give scene
        // 154, which the set below does not accept.
        lives[1] = 0;
        int lastLifeScenes = 0;
        const int deaths = 1000;
        for (int death = 0; death < deaths; ++death) {
            int16_t number = PickDeathScene();
            if (number == 158) {
                ++lastLifeScenes;
            } else {
                EXPECT_TRUE(std::set<int16_t>({150, 151, 152, 155, 159, 161}).count(number));
            }
        }
        // Every mode but 3 reads the one player's lives.
        EXPECT_GT(lastLifeScenes, 340) << "PLAYERS " << players;
        // Four in ten of 1000 deaths is 400. The spread of such a count is about 15, so bounds 60
        // away on either side leave room for chance while still telling the rate from a third or a
        // half.
        EXPECT_LT(lastLifeScenes, 460) << "PLAYERS " << players;
    }
}

TEST_F(Game2Rules, DeathScenesByLivesLeft) {
    PLAYERS = 1;
    const struct {
        int16_t lives;
        std::set<int16_t> scenes;
    } cases[] = {
        {2, {157, 150, 151, 152, 155, 159, 161}},
        {0, {154}},
        {-3, {154}},
        {3, {150, 151, 152, 155, 159, 161}},
    };
    for (const auto& c : cases) {
        lives[0] = c.lives;
        for (int death = 0; death < 50; ++death)
            EXPECT_TRUE(c.scenes.count(PickDeathScene())) << c.lives;
    }
}

TEST_F(Game2Rules, ModeThreeAlwaysDrawsFromTheDeathSceneTable) {
    PLAYERS = 3;
    // With no lives left the other modes would give scene 154, so its absence from the exact set
    // shows that mode 3 ignores the lives. All six scenes must turn up within twelve draws.
    lives[0] = 0;
    std::set<int16_t> seen;
    for (int death = 0; death < 12; ++death) seen.insert(PickDeathScene());
    EXPECT_EQ(seen, std::set<int16_t>({150, 151, 152, 155, 159, 161}));
}

TEST_F(Game2Rules, SelectGuideWithoutAShotPicksAGuideAtRandom) {
    EXPECT_EQ(THIS_GUIDE, kNoGuide);
    NxtscnSelectGuide(nullptr);
    // These two must stop the test on failure, because THIS_GUIDE is used as an index into the
    // three names below.
    ASSERT_GE(THIS_GUIDE, 0);
    ASSERT_LE(THIS_GUIDE, 2);
    const char* firstScenes[] = {"scene74", "scene51", "scen106a"};
    EXPECT_EQ(NameOf(curScene), firstScenes[THIS_GUIDE]);
}

TEST_F(Game2Rules, SelectGuideTakesTheLowestUndoneGuideWhenTheChosenOneIsDone) {
    THIS_GUIDE = kGuideProfessor;
    // Only Bonnie is left undone, so she replaces the chosen Professor. Her route opens at the
    // position she had reached, 3, without the step forward that GuideStep would make.
    DONE_GUIDE = kDoneProfessor | kDoneBeaver;
    BB_GOT_TO = 3;
    NxtscnSelectGuide(nullptr);
    EXPECT_EQ(THIS_GUIDE, kGuideBonnie);
    EXPECT_EQ(NameOf(curScene), "scene65");
    EXPECT_EQ(BB_GOT_TO, 3) << "no advance";
}

TEST_F(Game2Rules, ShootingAGuideStartsTheRouteUnlessTheGuideIsDone) {
    TP_GOT_TO = 8;  // the gatling gun
    RecthitSelectProfessor(nullptr, nullptr);
    EXPECT_EQ(THIS_GUIDE, kGuideProfessor);
    int16_t number = SceneNumber(curScene);
    EXPECT_TRUE(number >= 135 && number <= 137) << number;
    EXPECT_EQ(movieOpenFlags, 3);
    DONE_GUIDE = kDoneBeaver;
    // A null scene serves as a marker here: if shooting a finished guide started anything,
    // curScene would no longer be null.
    curScene = nullptr;
    RecthitSelectBeaver(nullptr, nullptr);
    EXPECT_EQ(curScene, nullptr);
    EXPECT_EQ(THIS_GUIDE, kGuideProfessor);
}

TEST_F(Game2Rules, AWrongClueItemSendsTheGuideBackBeforeTheClue) {
    // For gatling gun 1 the gin is the right item and the ammo a wrong one. The wrong one sets
    // Bonnie back from 9 to position 5, so that her next step lands on entry 6 and leads up to the
    // clue again.
    WHICH_GATLINGUN = 1;
    THIS_GUIDE = kGuideBonnie;
    BB_GOT_TO = 9;
    RecthitShotAmmo(nullptr, nullptr);
    EXPECT_EQ(NameOf(curScene), "scene299");
    EXPECT_EQ(BB_GOT_TO, 5);
    GuideStep(kGuideBonnie);
    EXPECT_EQ(NameOf(curScene), "scene162") << "route entry 6 again";
    RecthitShotGin(nullptr, nullptr);
    EXPECT_EQ(NameOf(curScene), "scene140");
}

TEST_F(Game2Rules, ClueScenesAndTheWayBackFollowTheGuide) {
    WHICH_GATLINGUN = 2;
    NxtscnToGatlingGunBeaverClue(nullptr);
    EXPECT_EQ(NameOf(curScene), "scene105");
    NxtscnShowGatlingGunClue(nullptr);
    EXPECT_EQ(NameOf(curScene), "scene72");
    NxtscnToGatlingGunProfessorClue(nullptr);
    EXPECT_EQ(NameOf(curScene), "scene134");
    // Unlike a wrong answer, which leaves position 5 and waits for a step, this op puts Bonnie at
    // 6 and plays that entry at once.
    NxtscnBonnieAfterClue(nullptr);
    EXPECT_EQ(NameOf(curScene), "scene162");
    EXPECT_EQ(BB_GOT_TO, 6);
    NxtscnFinishGatlingGun1(nullptr);
    EXPECT_EQ(NameOf(curScene), "scen227a");
    EXPECT_EQ(TP_GOT_TO, 12);
    EXPECT_EQ(GOT_TO, 227);
}

// Scene 290 needs either fewer than three deaths or all guides done: 3 deaths with one guide done
// give 291, and 2 deaths give 290.
TEST_F(Game2Rules, HowWeDidJudgesByDeathsAndGuidesDone) {
    THIS_GUIDE = kGuideBonnie;
    TOTAL_DIES = 3;
    NxtscnHowWeDid(nullptr);
    EXPECT_EQ(DONE_GUIDE, kDoneBonnie);
    EXPECT_EQ(NameOf(curScene), "scene291");
    TOTAL_DIES = 2;
    NxtscnHowWeDid(nullptr);
    EXPECT_EQ(NameOf(curScene), "scene290");
    TOTAL_DIES = 9;
    // Bonnie's bit is left out because the op adds the current guide's bit itself, as the first
    // call showed. That completes the three, so even nine deaths give scene 290.
    DONE_GUIDE = kDoneBeaver | kDoneProfessor;
    NxtscnHowWeDid(nullptr);
    EXPECT_EQ(NameOf(curScene), "scene290");
}

// The first visit gives scene45, the second one of two scenes at random, and the third the padres'
// point, scene 50, which also becomes the resume point.
TEST_F(Game2Rules, PadresComeInTurnThenThePadresPoint) {
    std::vector<std::string> played;
    for (int visit = 0; visit < 3; ++visit) {
        NxtscnChoosePadre(nullptr);
        played.push_back(NameOf(curScene));
    }
    EXPECT_EQ(played[0], "scene45");
    EXPECT_TRUE(played[1] == "scene47" || played[1] == "scene49");
    EXPECT_EQ(played[2], "scene50");
    EXPECT_EQ(GOT_TO, 50);
}

TEST_F(Game2Rules, CheckpointsNoteTheResumePointAndTheSceneToContinueAt) {
    Scene* cave = scenes.Named("scene230");
    // GOT_TO takes the number of the scene being played, while LAST_SCENE holds where play goes
    // on, here the end of the cave leg. For the boarding house both are the same scene.
    InsopSkullAtCave(cave, 1);
    EXPECT_EQ(GOT_TO, 230);
    EXPECT_EQ(NameOf(LAST_SCENE), "scene238");
    InsopStartOfBoardingHouse(scenes.Named("scen295a"), 1);
    EXPECT_EQ(GOT_TO, 295);
    EXPECT_EQ(NameOf(LAST_SCENE), "scen295a");
    // Starts from a nonzero value so that the reset shows. Zero makes the next fresh pick avoid
    // index 0.
    lastPick = 4;
    InsopDontPopNext(cave, 1);
    EXPECT_EQ(lastPick, 0);
    EXPECT_EQ(NameOf(LAST_SCENE), "scene135");
}

TEST_F(Game2Rules, TheSkullPaysOnceAFullBeltAndAThousandPoints) {
    NxtscnShootSkull(nullptr);
    EXPECT_EQ(NameOf(curScene), "scene293");
    EXPECT_EQ(ammo[0], 12);
    EXPECT_EQ(score[0], 1000);
    // The second hit comes through a different op from the first, so both must respect the same
    // record that the skull has been paid. Neither scene nor score may change.
    curScene = nullptr;
    RecthitShootSkull(nullptr, nullptr);
    EXPECT_EQ(curScene, nullptr);
    EXPECT_EQ(score[0], 1000);
}

// Both victims cost a life and add to TOTAL_DIES, but only the man raises the shoot-out count,
// which stays at 1 after the woman.
TEST_F(Game2Rules, InnocentsCostALifeAndTheManCountsTowardAShootout) {
    RecthitKillInnocentMan(nullptr, nullptr);
    EXPECT_EQ(NameOf(curScene), "scene153");
    EXPECT_EQ(SHOOT_OUT_CNT, 1);
    NxtscnKillInnocentWoman(nullptr);
    EXPECT_EQ(NameOf(curScene), "scene156");
    EXPECT_EQ(SHOOT_OUT_CNT, 1);
    EXPECT_EQ(lives[0], 1);
    EXPECT_EQ(TOTAL_DIES, 2);
}

TEST(Game2RulesMissing, EveryMissingSceneIsReportedAsCorruptData) {
    const SceneOp ops[] = {NxtscnCallAttract, NxtscnPlayerWon, NxtscnSelectGuide,
                           NxtscnChoosePadre, NxtscnDied, NxtscnInitRandomCave};
    for (SceneOp op : ops) {
        // The op ends the process, so it runs in the child process of a death test. The scenes are
        // loaded inside the block too, and the message must go to standard error because that is
        // the stream the pattern is matched against.
        EXPECT_EXIT(
            {
                test_support::FatalMessagesToStandardError();
                test_support::RuleScenes scenes;
                scenes.Load({"scene2"});
                op(nullptr);
            },
            ::testing::ExitedWithCode(1), "^Scene Data Corrupt, please contact Corvanta\n$");
    }
}

TEST(Game2RulesMissing, AllGuidesDoneLeavesNoRouteToSelect) {
    EXPECT_EXIT(
        {
            test_support::FatalMessagesToStandardError();
            test_support::RuleScenes scenes;
            scenes.Load(NumberedGameScenes());
            DONE_GUIDE = kDoneBeaver | kDoneBonnie | kDoneProfessor;
            NxtscnSelectGuide(nullptr);
        },
        ::testing::ExitedWithCode(1), "^Scene Data Corrupt, please contact Corvanta\n$");
}

}  // namespace
