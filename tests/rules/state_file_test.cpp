// The first game's saved game: the exact bytes of "state.gam", loading it back, and what a
// damaged or hand-edited file does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <variant>

#include "base/settings.h"
#include "rules/difficulty.h"
#include "rules/game1/game_vars.h"
#include "rules/game_vars.h"
#include "rules/state_file.h"
#include "runner/runner_globals.h"
#include "script/scene_lookup.h"
#include "tests/support/engine_machine.h"

namespace {

using test_support::TempDir;

// Each test saves into its own directory and changes the engine's global variables directly. The
// two scenes are in sceneList so that names read from a file can be turned back into pointers.
class StateFileTest : public ::testing::Test {
protected:
    StateFileTest() : machine_(test_support::MachineOn(dir_)) {
        scene28_ = AllocateScene("scene28", &sceneList);
        scene7_ = AllocateScene("scene7", &sceneList);
    }

    // Sets values that differ from a new game's, among them negative ones and one beyond 16 bits.
    // The empty pendingScene is saved as RET_SCENE NULL, and queuedScene as SUB_SCENE.
    void SetSomeProgress() {
        BEEN_TO = 0x15;
        GOT_INTO = -3;
        HAD_SKULL = 1;
        PRO_CLUE = 2;
        MAP[0] = 1;
        MAP[1] = -1;
        BARTENDER_ALIVE = 100000;
        curScene = scene28_;
        pendingScene = nullptr;
        queuedScene = scene7_;
    }

    // Rows count from 0, so Line(20) is the CUR_SCENE row. The row must exist: a failed find gives
    // npos, and adding 1 wraps it to 0, the start of the text.
    std::string Line(int row) const {
        std::string text = dir_.Read(kStateFileName);
        size_t start = 0;
        for (int i = 0; i < row; ++i) start = text.find('\n', start) + 1;
        return text.substr(start, text.find('\n', start) - start);
    }

    // Swaps the text between two line ends and keeps the newline, so the numbers of the other rows
    // stay valid for further calls.
    void ReplaceLine(int row, const std::string& line) {
        std::string text = dir_.Read(kStateFileName);
        size_t start = 0;
        for (int i = 0; i < row; ++i) start = text.find('\n', start) + 1;
        text.replace(start, text.find('\n', start) - start, line);
        dir_.Write(kStateFileName, text);
    }

    // Declared before machine_ because members are built in this order and the machine is made on
    // this directory.
    TempDir dir_;
    machine::Machine& machine_;
    Scene* scene28_;
    Scene* scene7_;
};

// The save made after SetSomeProgress: 23 rows in the fixed order the loader expects. BEEN_TO 21
// is 0x15 in decimal, and the rows not set there show their starting values.
const char kExpectedSave[] =
    "BEEN_TO 21\nGOT_INTO -3\nHAD_SKULL 1\nBAD_MEN 0\nBAD_MEN_BITS 0\nPEOPLE_KILLED 0\n"
    "HIDE_OUT_FRONT 0\nDIFFICULTY 1\nPRO_CLUE 2\nGOT_CLUE 0\nHAD_LANTERN 0\nMAP_POS 0\n"
    "SHOOT_OUT_COUNT 0\nMAP_0 1\nMAP_1 -1\nMAP_2 0\nMAX_MAP_POS 0\nBARTENDER_ALIVE 100000\n"
    "SHERIFF_CNT 0\nIN_SHOOTOUT 0\nCUR_SCENE scene28\nRET_SCENE NULL\nSUB_SCENE scene7\n";

TEST_F(StateFileTest, SaveWritesOneLinePerRowWithoutCarriageReturns) {
    SetSomeProgress();
    ASSERT_EQ(WriteState(kStateFileName), 0);
    EXPECT_EQ(dir_.Read(kStateFileName), kExpectedSave);
    // The save is written under this name first, so a finished save must leave nothing behind
    // there.
    EXPECT_FALSE(std::filesystem::exists(dir_.File("state.new")));
}

TEST_F(StateFileTest, SaveThenLoadGivesTheSameFileByteForByte) {
    for (int16_t scrambled : {0, 1}) {
        scrambledFiles = scrambled;
        SetSomeProgress();
        ASSERT_EQ(WriteState(kStateFileName), 0);
        std::string first = dir_.Read(kStateFileName);
        ResetGameVars();
        // ResetGameVars keeps the current scene, so it is cleared by hand to show that the load
        // brings it back.
        curScene = nullptr;
        ASSERT_EQ(ReadState(kStateFileName), 0);
        EXPECT_EQ(curScene, scene28_);
        EXPECT_EQ(queuedScene, scene7_);
        EXPECT_EQ(BARTENDER_ALIVE, 100000);
        ASSERT_EQ(WriteState(kStateFileName), 0);
        EXPECT_EQ(dir_.Read(kStateFileName), first) << "scrambled " << scrambled;
    }
    // scrambledFiles is global and would change the format of files in later tests.
    scrambledFiles = 0;
}

// Only a complete load sets the entry flags to 3; a load that stops early leaves them alone, as
// the wrong-key test checks.
TEST_F(StateFileTest, LoadMarksTheNextMovieAsAfterAJump) {
    SetSomeProgress();
    ASSERT_EQ(WriteState(kStateFileName), 0);
    sceneEntryFlags = 0;
    ASSERT_EQ(ReadState(kStateFileName), 0);
    EXPECT_EQ(sceneEntryFlags, 3);
}

// Rows take effect as they are read and are not undone. Rows 0 and 1 are therefore loaded, row 2
// fails with -2, and the changed DIFFICULTY in row 7 is never reached, so the applied level stays
// 1.
TEST_F(StateFileTest, AWrongKeyStopsTheLoadAtItsLine) {
    SetSomeProgress();
    ASSERT_EQ(WriteState(kStateFileName), 0);
    ReplaceLine(2, "had_skull 1");  // keys are compared exactly
    ReplaceLine(7, "DIFFICULTY 3");
    BEEN_TO = 0;
    GOT_INTO = 0;
    HAD_SKULL = 0;
    PRO_CLUE = 0;
    sceneEntryFlags = 0;
    EXPECT_EQ(ReadState(kStateFileName), -2);
    EXPECT_EQ(BEEN_TO, 0x15);
    EXPECT_EQ(GOT_INTO, -3);
    EXPECT_EQ(HAD_SKULL, 0);
    EXPECT_EQ(PRO_CLUE, 0);
    EXPECT_EQ(appliedLevel, 1);
    EXPECT_EQ(sceneEntryFlags, 0);
}

// A missing row counts like a wrong key: the result is -2, the two rows present are kept and the
// third variable keeps its 9. A file that cannot be opened gives -1 instead.
TEST_F(StateFileTest, AFileThatEndsEarlyStopsTheLoadAtItsEnd) {
    dir_.Write(kStateFileName, "BEEN_TO 7\nGOT_INTO 2\n");
    BEEN_TO = GOT_INTO = HAD_SKULL = 9;
    EXPECT_EQ(ReadState(kStateFileName), -2);
    EXPECT_EQ(BEEN_TO, 7);
    EXPECT_EQ(GOT_INTO, 2);
    EXPECT_EQ(HAD_SKULL, 9);
}

TEST_F(StateFileTest, AMissingFileLoadsNothing) {
    BEEN_TO = 4;
    EXPECT_EQ(ReadState(kStateFileName), -1);
    EXPECT_EQ(BEEN_TO, 4);
}

// Values the game never writes: each gives a defined result and the load goes on.
TEST_F(StateFileTest, GarbageValuesLoadToDefinedResults) {
    SetSomeProgress();
    ASSERT_EQ(WriteState(kStateFileName), 0);
    ReplaceLine(0, "BEEN_TO twelve");                     // does not scan: unchanged
    ReplaceLine(1, "GOT_INTO 70000");                     // keeps the low 16 bits
    ReplaceLine(3, "BAD_MEN ");                           // no value: unchanged
    ReplaceLine(7, "DIFFICULTY 7");                       // no such level
    ReplaceLine(8, "PRO_CLUE 99999999999999999999");      // out of range: unchanged
    ReplaceLine(20, "CUR_SCENE SCENE28");                 // names ignore case
    ReplaceLine(21, "RET_SCENE scene999");                // gone from the scene file
    BEEN_TO = 1;
    BAD_MEN = 5;
    PRO_CLUE = 1;
    curScene = nullptr;
    // Starts on a real scene, so the null afterwards shows that an unknown name clears the slot
    // and does not leave the old scene in it.
    pendingScene = scene7_;
    ASSERT_EQ(ReadState(kStateFileName), 0);
    EXPECT_EQ(BEEN_TO, 1);
    // 70000 does not fit in 16 bits; its low half is 4464.
    EXPECT_EQ(GOT_INTO, 70000 - 65536);
    EXPECT_EQ(BAD_MEN, 5);
    EXPECT_EQ(DIFFICULTY, 1);
    EXPECT_EQ(appliedLevel, 1);
    EXPECT_EQ(PRO_CLUE, 1);
    EXPECT_EQ(curScene, scene28_);
    EXPECT_EQ(pendingScene, nullptr);
}

// Values that pick an entry of a table are taken only inside it; others leave the variable
// as it was, and the load goes on.
TEST_F(StateFileTest, ValuesOutsideTheirTablesAreIgnored) {
    using Variable = std::variant<int16_t*, int32_t*>;
    // The cases sit on the edges of the accepted ranges: 1023 is the largest BEEN_TO, with ten
    // bits set, and PRO_CLUE ends at 2. For MAP_POS even 32767 is taken, while -1 is refused.
    const struct {
        int row;
        const char* key;
        int32_t value;
        bool taken;
        Variable variable;
    } kCases[] = {
        {0, "BEEN_TO", -1, false, &BEEN_TO},        // the progress bits number the town scenes
        {0, "BEEN_TO", 1024, false, &BEEN_TO},
        {0, "BEEN_TO", 1023, true, &BEEN_TO},
        {8, "PRO_CLUE", -1, false, &PRO_CLUE},      // one of the three mine items
        {8, "PRO_CLUE", 3, false, &PRO_CLUE},
        {8, "PRO_CLUE", 2, true, &PRO_CLUE},
        {11, "MAP_POS", -1, false, &MAP_POS},       // a sign post index
        {11, "MAP_POS", 32767, true, &MAP_POS},
        {16, "MAX_MAP_POS", -32768, false, &MAX_MAP_POS},
        {16, "MAX_MAP_POS", 4, true, &MAX_MAP_POS},
    };
    // Lies inside all the ranges and equals none of the tested values, so a refused value and a
    // taken one cannot be confused.
    constexpr int32_t kBefore = 1;
    for (const auto& c : kCases) {
        SetSomeProgress();
        ASSERT_EQ(WriteState(kStateFileName), 0);
        ReplaceLine(c.row, c.key + std::string(" ") + std::to_string(c.value));
        // Set after the save, so the file and the variable differ before the load.
        std::visit([](auto* v) { *v = kBefore; }, c.variable);
        curScene = nullptr;
        ASSERT_EQ(ReadState(kStateFileName), 0) << c.key << " " << c.value;
        EXPECT_EQ(std::visit([](auto* v) { return int32_t(*v); }, c.variable),
                  c.taken ? c.value : kBefore)
            << c.key << " " << c.value;
        EXPECT_EQ(curScene, scene28_) << c.key << " " << c.value;  // the rows after it
    }
}

// The row is cut to 78 characters: "CUR_SCENE " takes 10 and leaves 68 of the 100 x's. The
// shortened name matches no scene, so curScene loads as null, but the line end survives and the
// rows after it still load.
TEST_F(StateFileTest, ASceneNameTooLongForALineKeepsOneLinePerRow) {
    SetSomeProgress();
    curScene = AllocateScene(std::string(100, 'x').c_str(), &sceneList);
    ASSERT_EQ(WriteState(kStateFileName), 0);
    std::string text = dir_.Read(kStateFileName);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 23);
    EXPECT_EQ(Line(20).size(), 78u);
    EXPECT_EQ(ReadState(kStateFileName), 0);
    EXPECT_EQ(curScene, nullptr);
    EXPECT_EQ(queuedScene, scene7_);
}

// The first line has 110 characters. Its remainder must not be read as a row of its own, so the
// load stops before GOT_INTO.
TEST_F(StateFileTest, ALineLongerThanTheLimitStopsTheLoad) {
    dir_.Write(kStateFileName, "BEEN_TO 1" + std::string(100, ' ') + "2\nGOT_INTO 1\n");
    GOT_INTO = 6;
    EXPECT_EQ(ReadState(kStateFileName), -2);
    EXPECT_EQ(GOT_INTO, 6);
}

// A save that cannot be finished leaves the previous one exactly as it was.
TEST_F(StateFileTest, AFailedSaveKeepsThePreviousFile) {
    SetSomeProgress();
    ASSERT_EQ(WriteState(kStateFileName), 0);
    // Makes the new save differ from the old one, so a partly replaced file would show.
    BEEN_TO = 0x7FFF;

    // Opening the link succeeds but writing through it fails for lack of space, which tests a
    // failure after the file was created.
    ASSERT_EQ(::symlink("/dev/full", dir_.File("state.new").c_str()), 0);  // a full disk
    EXPECT_EQ(WriteState(kStateFileName), -1);
    EXPECT_EQ(dir_.Read(kStateFileName), kExpectedSave);
    EXPECT_FALSE(std::filesystem::exists(dir_.File("state.new")));

    // This needs the name to be free, which holds because the failed save above removed its link.
    std::filesystem::create_directory(dir_.File("state.new"));  // cannot be created
    EXPECT_EQ(WriteState(kStateFileName), -1);
    EXPECT_EQ(dir_.Read(kStateFileName), kExpectedSave);
}

// A new game resets the progress, the level and the bottle count, and drops the queued scene. MAP,
// BARTENDER_ALIVE and curScene keep their values, so a caller wanting another scene has to set it.
TEST_F(StateFileTest, NewGameValuesKeepTheSignPostsAndTheCurrentScene) {
    SetSomeProgress();
    DIFFICULTY = 3;
    bottleCount = 2;
    ResetGameVars();
    EXPECT_EQ(BEEN_TO, 0);
    EXPECT_EQ(HAD_SKULL, 0);
    EXPECT_EQ(DIFFICULTY, 1);
    EXPECT_EQ(PRO_CLUE, 0);
    EXPECT_EQ(bottleCount, 0);
    EXPECT_EQ(MAP[1], -1);
    EXPECT_EQ(BARTENDER_ALIVE, 100000);
    EXPECT_EQ(curScene, scene28_);
    EXPECT_EQ(queuedScene, nullptr);
}

}  // namespace
