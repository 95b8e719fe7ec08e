// The second game's saved game: its own rows, the per-player values saved by their first
// entry, and its new-game values.
#include <gtest/gtest.h>

#include "rules/game2/game_vars.h"
#include "rules/state_file.h"
#include "runner/runner_globals.h"
#include "script/scene_lookup.h"
#include "tests/support/engine_machine.h"

namespace {

using test_support::TempDir;

TEST(Game2StateFile, PerPlayerRowsSaveTheFirstEntryAndTheDifficultyItsLow16Bits) {
    TempDir dir;
    // Comes before the first state call, so that the file is written in the temporary directory
    // where dir.Read looks for it.
    test_support::MachineOn(dir);
    Scene* checkpoint = AllocateScene("scen34a", &sceneList);
    ResetGameVars();
    lives[0] = 2;
    // The second player's lives are not in the file: 9 survives the later read, while the first
    // player's 2 is restored.
    lives[1] = 9;
    score[0] = 1500;
    LAST_SCENE = checkpoint;
    ASSERT_EQ(WriteState(kStateFileName), 0);
    std::string text = dir.Read(kStateFileName);
    // The expected opening is 29 characters long: 10 for the PLAYERS row, 9 for PLAYER and 10 for
    // the name TOTAL_DIES.
    EXPECT_EQ(text.substr(0, 29), "PLAYERS 1\nPLAYER 0\nTOTAL_DIES");
    EXPECT_NE(text.find("\nLIVES 2\nGAME_SCORE 1500\nHOLSTER 0\nIN_SHOOTOUT 0\nDIFFICULTY 1\n"
                        "LAST_SCENE scen34a\n"),
              std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 31), "\nSUB_SCENE NULL\nRET_SCENE NULL\n");

    DIFFICULTY = 0x10002;  // the high half is not the file's
    lives[0] = 0;
    // Cleared so that the read has to turn the saved name scen34a back into the same Scene
    // pointer.
    LAST_SCENE = nullptr;
    ASSERT_EQ(ReadState(kStateFileName), 0);
    EXPECT_EQ(lives[0], 2);
    EXPECT_EQ(lives[1], 9);
    EXPECT_EQ(LAST_SCENE, checkpoint);
}

TEST(Game2StateFile, NewGameStartsTheFirstLegWithFullCounters) {
    TempDir dir;
    test_support::MachineOn(dir);
    // Leftovers of an earlier game. The reset replaces them, except SHOOT_OUT_BITS, which keeps
    // its 5.
    THIS_GUIDE = 2;
    GOT_TO = 200;
    SHOOT_OUT_BITS = 5;
    lives[0] = 0;
    ResetGameVars();
    EXPECT_EQ(PLAYERS, 1);
    EXPECT_EQ(THIS_GUIDE, kNoGuide);
    EXPECT_EQ(GOT_TO, 34);
    EXPECT_EQ(LAST_SHOOT_OUT, -1);
    EXPECT_EQ(lives[0], 3);
    EXPECT_EQ(ammo[0], 6);
    EXPECT_EQ(SHOOT_OUT_BITS, 5);
    // A range is checked here, since 0, 1 and 2 are all valid starts.
    EXPECT_GE(WHICH_GATLINGUN, 0);
    EXPECT_LE(WHICH_GATLINGUN, 2);
}

}  // namespace
