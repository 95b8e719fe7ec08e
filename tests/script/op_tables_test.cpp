// The first game's tables: look-up order, shared functions, case, whole names.
#include <gtest/gtest.h>

#include "rules/game1/story_ops.h"
#include "rules/menu_ops.h"
#include "rules/standard_ops.h"
#include "script/op_table.h"

namespace {

// Looks op names up in the first game's kOpTables and compares the resulting function pointers.
// The same name may stand in several tables with a different function in each, so a look-up means
// something only together with its table.
TEST(Game1OpTables, DefaultsShareTheirNamedOpsFunction) {
    EXPECT_EQ(FindOp("DEFAULT", kOpTables.ptrfb), FindOp("BULLETHOLE", kOpTables.ptrfb));
    EXPECT_EQ(FindOp("DEFAULT", kOpTables.preop), FindOp("DRAWRCT", kOpTables.preop));
    EXPECT_EQ(FindOp("DEFAULT", kOpTables.recthit), FindOp("NEWSCENE", kOpTables.recthit));
    EXPECT_EQ(FindOp("GLOBALHIT", kOpTables.ptrfb), &PtrfbNothing);
    EXPECT_EQ(FindOp("EXITMENU", kOpTables.recthit), &RecthitExitMenu);
}

TEST(Game1OpTables, NamesMatchInAnyCaseButOnlyWhole) {
    EXPECT_EQ(FindOp("pickbottle", kOpTables.nxtscn), &NxtscnPickBottle);
    EXPECT_EQ(FindOp("PickBottle", kOpTables.nxtscn), &NxtscnPickBottle);
    // One letter short and one letter long both miss, which rules out a comparison that stops at
    // the end of the shorter name.
    EXPECT_EQ(FindOp("PICKBOTTL", kOpTables.nxtscn), nullptr);
    EXPECT_EQ(FindOp("PICKBOTTLES", kOpTables.nxtscn), nullptr);
    EXPECT_EQ(FindOp("KILLINNOCENTMAN", kOpTables.recthit), nullptr);  // second game only
}

TEST(Game1OpTables, KillOpsAreDistinctPerKind) {
    EXPECT_EQ(FindOp("KILLMAN", kOpTables.recthit), &RecthitKillMan);
    EXPECT_EQ(FindOp("KILLMAN", kOpTables.nxtscn), &NxtscnKillMan);
    // One name gives an Insop function here and a Preop function in the next table.
    EXPECT_EQ(FindOp("DRSHOOTOUT", kOpTables.insop), &InsopDrawShootout);
    EXPECT_EQ(FindOp("DRSHOOTOUT", kOpTables.preop), &PreopDrawShootout);
}

}  // namespace
