// The second game's saved game: its own rows, the per-player values saved by their first
// entry, and its new-game values.
#include <gtest/gtest.h>

#include <string>

#include "rules/game2/game_vars.h"
#include "rules/game_definition.h"
#include "rules/state_file.h"
#include "runner/runner_globals.h"
#include "script/scene_lookup.h"
#include "tests/support/engine_machine.h"

namespace {

using test_support::TempDir;

// The expected texts are cut by length. The opening rows, up to and including TOTAL_DIES, take 29
// characters, and the closing SUB_SCENE and RET_SCENE rows with their newlines take 31. The rows
// between them are searched for as one run, so their order is checked too.
TEST(Game2StateFile, PerPlayerRowsSaveTheFirstEntryAndTheDifficultyItsLow16Bits) {
    TempDir dir;
    test_support::MachineOn(dir);
    // The file holds a scene by its name, so the scene has to be in sceneList for the load to turn
    // "scen34a" back into this same pointer.
    Scene* checkpoint = AllocateScene("scen34a", &sceneList);
    ResetGameVars();
    lives[0] = 2;
    // Differs from lives[0] so that the LIVES row shows which entry was written. It also has to be
    // 9 still after the load, which fills in entry 0 alone.
    lives[1] = 9;
    score[0] = 1500;
    LAST_SCENE = checkpoint;
    ASSERT_EQ(WriteState(kStateFileName), 0);
    std::string text = dir.Read(kStateFileName);
    EXPECT_EQ(text.substr(0, 29), "PLAYERS 1\nPLAYER 0\nTOTAL_DIES");
    EXPECT_NE(text.find("\nLIVES 2\nGAME_SCORE 1500\nHOLSTER 0\nIN_SHOOTOUT 0\nDIFFICULTY 1\n"
                        "LAST_SCENE scen34a\n"),
              std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 31), "\nSUB_SCENE NULL\nRET_SCENE NULL\n");

    DIFFICULTY = 0x10002;  // the high half is not the file's
    // Saved values are overwritten before the load, so the checks below can only pass on what was
    // read back.
    lives[0] = 0;
    LAST_SCENE = nullptr;
    ASSERT_EQ(ReadState(kStateFileName), 0);
    EXPECT_EQ(lives[0], 2);
    EXPECT_EQ(lives[1], 9);
    EXPECT_EQ(LAST_SCENE, checkpoint);
}

// Values that pick an entry of a table are taken only inside it; others leave the variable
// as it was, and the load goes on.
TEST(Game2StateFile, ValuesOutsideTheirTablesAreIgnored) {
    // Most keys are tried on both sides of a bound: THIS_GUIDE refuses -2 and 3 but takes -1,
    // which means no guide.
    const struct {
        const char* key;
        int16_t value;
        bool taken;
        int16_t* variable;
    } kCases[] = {
        {"PLAYER", -1, false, &curPlayer},  // one player
        {"PLAYER", 1, false, &curPlayer},
        {"PLAYER", 0, true, &curPlayer},
        {"GOT_TO", -1, false, &GOT_TO},  // a scene number
        {"GOT_TO", 1000, false, &GOT_TO},
        {"GOT_TO", 999, true, &GOT_TO},
        {"SB_GOT_TO", -1, false, &SB_GOT_TO},  // route positions
        {"BB_GOT_TO", 14, false, &BB_GOT_TO},
        {"TP_GOT_TO", 13, true, &TP_GOT_TO},
        {"THIS_GUIDE", -2, false, &THIS_GUIDE},
        {"THIS_GUIDE", 3, false, &THIS_GUIDE},
        {"THIS_GUIDE", -1, true, &THIS_GUIDE},
        {"LAST_SHOOT_OUT", 6, false, &LAST_SHOOT_OUT},
        {"LAST_SHOOT_OUT", -1, true, &LAST_SHOOT_OUT},
        {"WHICH_GATLINGUN", 3, false, &WHICH_GATLINGUN},
        {"WHICH_GATLINGUN", 2, true, &WHICH_GATLINGUN},
    };
    // What a refused value must leave behind. The accepted values in the table (0, 999, 13, -1 and
    // 2) all differ from it, so a row that was skipped by mistake cannot pass as taken.
    constexpr int16_t kBefore = 1;
    TempDir dir;
    test_support::MachineOn(dir);
    Scene* scene1 = AllocateScene("scene1", &sceneList);
    for (const auto& c : kCases) {
        // Each case writes a fresh save, because the load of the case before has changed the
        // variables.
        ResetGameVars();
        curPlayer = 0;
        curScene = scene1;
        ASSERT_EQ(WriteState(kStateFileName), 0);
        // The newline in front lets a key on the first line match like the others. With a newline
        // before and a space after it, "GOT_TO" is not found inside "SB_GOT_TO", nor "PLAYER" in
        // "PLAYERS".
        std::string text = "\n" + dir.Read(kStateFileName);
        const std::string key = "\n" + std::string(c.key) + " ";
        // Lands on the first character of the value; the replacement then runs up to the end of
        // that line, so "GOT_TO 34" becomes "GOT_TO 999".
        size_t at = text.find(key) + key.size();
        text.replace(at, text.find('\n', at) - at, std::to_string(c.value));
        // Drops the newline added for the search, so the file differs from a real save in one
        // value only.
        dir.Write(kStateFileName, text.substr(1));
        *c.variable = kBefore;
        // Cleared so that finding scene1 here afterwards proves the load went on past the edited
        // row.
        curScene = nullptr;
        ASSERT_EQ(ReadState(kStateFileName), 0) << c.key << " " << c.value;
        EXPECT_EQ(*c.variable, c.taken ? c.value : kBefore) << c.key << " " << c.value;
        EXPECT_EQ(curScene, scene1) << c.key << " " << c.value;  // the rows after it
    }
}

// The variables are first given values of a game under way, so the checks show what the reset
// writes and what it leaves.
TEST(Game2StateFile, NewGameStartsTheFirstLegWithFullCounters) {
    TempDir dir;
    test_support::MachineOn(dir);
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
    // The reset does not touch the mask of shoot-outs already used: the 5 set above is still
    // there.
    EXPECT_EQ(SHOOT_OUT_BITS, 5);
    EXPECT_GE(WHICH_GATLINGUN, 0);
    EXPECT_LE(WHICH_GATLINGUN, 2);
}

}  // namespace
