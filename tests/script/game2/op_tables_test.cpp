// The second game's op names that the first game lacks, and the reverse.
#include <gtest/gtest.h>

#include "rules/game2/story_ops.h"
#include "rules/standard_ops.h"
#include "script/op_table.h"

namespace {

// Looks names up in kOpTables and compares the function pointers that come back, so a name bound
// to another function fails like a missing one. A name the table lacks gives nullptr.
TEST(Game2OpTables, HoldTheSecondGamesOwnNames) {
    EXPECT_EQ(FindOp("PREDRSHOOTOUT", kOpTables.preop), &PreopDrawShootout);
    EXPECT_EQ(FindOp("DRAWRCTFDI", kOpTables.preop), &PreopDrawRectFadeIn);
    EXPECT_EQ(FindOp("KILLINNOCENTMAN", kOpTables.nxtscn), &NxtscnKillInnocentMan);
    EXPECT_EQ(FindOp("GAMEOVER", kOpTables.nxtscn), &NxtscnGameOver);
    EXPECT_EQ(FindOp("KILLMAN", kOpTables.recthit), nullptr);
    EXPECT_EQ(FindOp("GLOBALHIT", kOpTables.ptrfb), nullptr);
    EXPECT_EQ(FindOp("DRSHOOTOUT", kOpTables.preop), nullptr);
}

TEST(Game2OpTables, NextSceneTableHas42EntriesEndingWithDrawGun) {
    int count = 0;
    while (kOpTables.nxtscn[count].name) ++count;
    // An entry with a null name ends the table and stops the count, so 42 entries put the last at
    // index 41.
    EXPECT_EQ(count, 42);
    EXPECT_STREQ(kOpTables.nxtscn[41].name, "DRAWGUN");
    EXPECT_STREQ(kOpTables.recthit[0].name, "DEFAULT");
}

}  // namespace
