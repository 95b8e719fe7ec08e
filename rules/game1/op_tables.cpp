/*
 * Binds the operation names of the first game to the functions that carry them out, with one table
 * for each kind of event in a scene. A name has meaning only within its table: PAUSE, DRSHOOTOUT
 * and KILLMAN each stand in two tables with a different function in each. Every table has a
 * DEFAULT row and closes with a null row, which has to stay last. The tables are private to this
 * unit and reach the rest of the program through the one aggregate at the end.
 */
#include "rules/game_definition.h"

#include "rules/game1/story_ops.h"
#include "rules/menu_ops.h"
#include "rules/standard_ops.h"
#include "runner/scene_loop.h"
#include "script/op_table.h"

namespace {

const OpEntry<PtrfbOp> kPtrfbTable[] = {
    {"DEFAULT", PtrfbBulletHole},
    {"BULLETHOLE", PtrfbBulletHole},
    {"SKULL", PtrfbSkull},
    {"GLOBALHIT", PtrfbNothing},
    {nullptr, nullptr},
};

// The rule-scene lists repeat some of these names as text, such as KILLMAN and MINEITEM1, so a
// renamed row must be renamed there too. The built-in menu zones point straight at their
// functions, which is why saving, loading and the levels need no row.
const OpEntry<RecthitOp> kRecthitTable[] = {
    {"HIDEFRONT", RecthitHideFront},
    {"HIDEREAR", RecthitHideRear},
    {"NEWSCENE", RecthitNewScene},
    {"MENUSELECT", RecthitMenuSelect},
    {"SKULL", RecthitSkull},
    {"KILLMAN", RecthitKillMan},
    {"KILLWOMAN", RecthitKillWoman},
    {"PROSPSIGN", RecthitProspSign},
    {"MINESIGN", RecthitMineSign},
    {"MINEITEM1", RecthitMineItem1},
    {"MINEITEM2", RecthitMineItem2},
    {"MINEITEM3", RecthitMineItem3},
    {"MINELANTERN", RecthitMineLantern},
    {"SHOTHIDEOUT", RecthitShotHideout},
    {"SHOTRIGHT", RecthitShotRight},
    {"SHOTLEFT", RecthitShotLeft},
    {"SHOTMENU", RecthitShotMenu},
    {"EXITMENU", RecthitExitMenu},
    {"CONTMENU", RecthitContMenu},
    {"STARTMENU", RecthitStartMenu},
    {"STARTBOT", RecthitStartBot},
    {"DEFAULT", RecthitNewScene},
    {nullptr, nullptr},
};

// SetDifficulty recognises pauses by the functions behind PAUSE, PAUSFI and PAUSPR and rescales
// data[0] for these alone: 400 at level 1 becomes 400 * 16384 / 65536 = 100 at level 3. Another
// pausing function would also have to be added to IsPauseOp.
const OpEntry<SceneOp> kPreopTable[] = {
    {"DRAWRCT", PreopDefault},
    {"PAUSE", PreopPause},
    {"PRESHOOTOUT", PreopShootout},
    {"DRSHOOTOUT", PreopDrawShootout},
    {"FADEIN", PreopFadeIn},
    {"PAUSFI", PreopPauseFadeIn},
    {"PREREAD", PreopPreread},
    {"PAUSPR", PreopPausePreread},
    {"DEFAULT", PreopDefault},
    {nullptr, nullptr},
};

const OpEntry<ShowmsgOp> kShowmsgTable[] = {
    {"DEFAULT", FrameNothing},
    {nullptr, nullptr},
};

const OpEntry<InsopOp> kInsopTable[] = {
    {"DEFAULT", FrameNothing},
    {"PAUSE", InsopPause},
    {"STARTGAME", InsopStartGame},
    {"SKIPSALOON", InsopSkipSaloon},
    {"SKIPSALOON2", InsopSkipSaloon2},
    {"CHECKSALOON", InsopCheckSaloon},
    {"INTOSTABLE", InsopIntoStable},
    {"INTOFFICE", InsopIntoOffice},
    {"INTOBANK_SP", InsopIntoBankShootPast},
    {"CHKBARTNDR", InsopCheckBartender},
    {"DIDHIDEOUT", InsopDidHideout},
    {"DIDSIGNPOST", InsopDidSignpost},
    {"DOSHOOTOUT", InsopDoShootout},
    {"DRSHOOTOUT", InsopDrawShootout},
    {"SHOOTPAST", InsopShootPast},
    {"SPAUSE", InsopShootPastPause},
    {"SHOTINTO24", InsopShotInto24},
    {"SHOTINTO116", InsopShotInto116},
    {nullptr, nullptr},
};

const OpEntry<WepdwnOp> kWepdwnTable[] = {
    {"DEFAULT", WepdwnReload},
    {nullptr, nullptr},
};

const OpEntry<SceneOp> kScnscrTable[] = {
    {"DEFAULT", ScnscrDefault},
    {nullptr, nullptr},
};

const OpEntry<SceneOp> kNxtfrmTable[] = {
    {"DEFAULT", NextFrameDefault},
    {nullptr, nullptr},
};

// SAVPROSP sets up what the MINEITEM rows test later: a clock of 7 gives 7 % 3 = 1, so scene161
// plays and MINEITEM3 holds the clue.
const OpEntry<SceneOp> kNxtscnTable[] = {
    {"DEFAULT", NxtscnDefault},
    {"PICKBOTTLE", NxtscnPickBottle},
    {"DIED", NxtscnDied},
    {"AUTOSEL", NxtscnAutoSelect},
    {"FINSALOON", NxtscnFinishSaloon},
    {"FINOFFICE", NxtscnFinishOffice},
    {"FINSTABLE", NxtscnFinishStable},
    {"FINBANK", NxtscnFinishBank},
    {"PICSALOON", NxtscnPickSaloon},
    {"KILLMAN", NxtscnKillMan},
    {"KILLWOMAN", NxtscnKillWoman},
    {"BANK", NxtscnBank},
    {"STABLE", NxtscnStable},
    {"SAVPROSP", NxtscnSaveProspector},
    {"PICKTOSS", NxtscnPickToss},
    {"HITTOSS", NxtscnHitToss},
    {"MISSTOSS", NxtscnMissToss},
    {"PICKSIGN", NxtscnPickSign},
    {"BROCKMAN", NxtscnBRockMan},
    {"LROCKMAN", NxtscnLRockMan},
    {"HOTELMEN", NxtscnHotelMen},
    {"DRAWGUN", NxtscnDrawGun},
    {nullptr, nullptr},
};

}  // namespace

// The order is by position. Four of these tables share the SceneOp row type, so the compiler would
// not notice two of them swapped.
const OpTables kOpTables = {
    kPtrfbTable, kRecthitTable, kPreopTable, kShowmsgTable, kInsopTable,
    kWepdwnTable, kScnscrTable, kNxtfrmTable, kNxtscnTable,
};
