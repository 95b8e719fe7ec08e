/*
 * Pairs op names with the functions that carry them out, one table for each kind of op. Each table
 * has a DEFAULT row and closes with a null row that marks its end, so new rows belong above that
 * one. The story handlers seldom pass results back: they return 0 and steer the game through
 * shared globals such as curScene, GOT_TO and LAST_SCENE.
 */
#include "rules/game_definition.h"

#include "rules/game2/story_ops.h"
#include "rules/menu_ops.h"
#include "rules/standard_ops.h"
#include "runner/scene_loop.h"
#include "script/op_table.h"

namespace {

// DEFAULT and BULLETHOLE share one handler, so a change to it affects both names.
const OpEntry<PtrfbOp> kPtrfbTable[] = {
    {"DEFAULT", PtrfbBulletHole},
    {"BULLETHOLE", PtrfbBulletHole},
    {"SKULL", PtrfbSkull},
    {nullptr, nullptr},
};

// The three SELECT ops do nothing for a guide already done. SHOTAMMO, SHOTGIN and SHOTLANTERN
// stand for items 0, 1 and 2: with WHICH_GATLINGUN at 1, SHOTGIN leads to scene 140, while the
// other two set the guide's route back and go to scene 299.
const OpEntry<RecthitOp> kRecthitTable[] = {
    {"DEFAULT", RecthitNewScene},
    {"SKULL", RecthitSkull},
    {"KILLINNOCENTMAN", RecthitKillInnocentMan},
    {"KILLINNOCENTWOMAN", RecthitKillInnocentWoman},
    {"SELECTBEAVER", RecthitSelectBeaver},
    {"SELECTBONNIE", RecthitSelectBonnie},
    {"SELECTPROFESSOR", RecthitSelectProfessor},
    {"SHOTAMMO", RecthitShotAmmo},
    {"SHOTGIN", RecthitShotGin},
    {"SHOTLANTERN", RecthitShotLantern},
    {"SHOOTSKULL", RecthitShootSkull},
    {"NEWSCENE", RecthitNewScene},
    {"EXITMENU", RecthitExitMenu},
    {"CONTMENU", RecthitContMenu},
    {"STARTMENU", RecthitStartMenu},
    {nullptr, nullptr},
};

const OpEntry<SceneOp> kPreopTable[] = {
    {"DRAWRCT", PreopDefault},
    {"PAUSE", PreopPause},
    {"FADEIN", PreopFadeIn},
    {"PAUSFI", PreopPauseFadeIn},
    {"PREREAD", PreopPreread},
    {"PAUSPR", PreopPausePreread},
    {"DEFAULT", PreopDefault},
    {"DRAWRCTFDI", PreopDrawRectFadeIn},
    {"PRESHOOTOUT", PreopShootout},
    {"PREDRSHOOTOUT", PreopDrawShootout},
    {nullptr, nullptr},
};

const OpEntry<ShowmsgOp> kShowmsgTable[] = {
    {"DEFAULT", FrameNothing},
    {nullptr, nullptr},
};

// Several of these ops note checkpoints. BENATCAVE, MISSION and their like set both GOT_TO and
// LAST_SCENE, but STAGECOACH, DONTPOPNEXT and GETINTOROCK set only LAST_SCENE. DRSHOOTOUT notes
// its checkpoint and then does the same work as DOSHOOTOUT.
const OpEntry<InsopOp> kInsopTable[] = {
    {"DEFAULT", FrameNothing},
    {"PAUSE", InsopPause},
    {"STARTGAME", InsopStartGame},
    {"STAGECOACH", InsopStagecoach},
    {"DIFFERENTPADRES", InsopDifferentPadres},
    {"DIFFERENTPADRESPAS", InsopDifferentPadresPause},
    {"DONTPOPNEXT", InsopDontPopNext},
    {"GETINTOROCK", InsopGetIntoRock},
    {"BENATCAVE", InsopBenAtCave},
    {"SKULLATCAVE", InsopSkullAtCave},
    {"STARTOFTRAIN", InsopStartOfTrain},
    {"MISSION", InsopMission},
    {"DRSHOOTOUT", InsopDrawShootout},
    {"STARTOFBOARDINGHOUSE", InsopStartOfBoardingHouse},
    {"SHOOTPAST", InsopShootPast},
    {"DONTCONTINUE", InsopDontContinue},
    {"SPAUSE", InsopShootPastPause},
    {"DOSHOOTOUT", InsopDoShootout},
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

// Some names hide whose route they serve: SHOWGGCLUE is Bonnie's, TOGUIDEAFTERCLUE and TOGUIDECAVE
// are Beaver's, and FINISHGATLINGUN1 takes the Professor to the cave. CALLATTRACT resets the game
// variables first, while PLAYERWON goes to the same scene and leaves them alone.
const OpEntry<SceneOp> kNxtscnTable[] = {
    {"DEFAULT", NxtscnDefault},
    {"DIED", NxtscnDied},
    {"KILLINNOCENTMAN", NxtscnKillInnocentMan},
    {"KILLINNOCENTWOMAN", NxtscnKillInnocentWoman},
    {"KILLGUIDE", NxtscnKillGuide},
    {"SCN_SHOOTSKULL", NxtscnShootSkull},
    {"CALLATTRACT", NxtscnCallAttract},
    {"PICKUNDERTAKER", NxtscnPickUndertaker},
    {"CHOOSEPADRE", NxtscnChoosePadre},
    {"SELECTGUIDE", NxtscnSelectGuide},
    {"SAVEBONNIE", NxtscnSaveBonnie},
    {"FINISHBONNIE", NxtscnFinishBonnie},
    {"SHOWGGCLUE", NxtscnShowGatlingGunClue},
    {"BBAFTERCLUE", NxtscnBonnieAfterClue},
    {"ASFARSHEGOES", NxtscnAsFarSheGoes},
    {"SAVEBEAVER", NxtscnSaveBeaver},
    {"FINISHBEAVER", NxtscnFinishBeaver},
    {"TOGATLINGUNSBCLUE", NxtscnToGatlingGunBeaverClue},
    {"TOGUIDEAFTERCLUE", NxtscnToGuideAfterClue},
    {"TOGUIDECAVE", NxtscnToGuideCave},
    {"INITRANDOMVILLAGE", NxtscnInitRandomVillage},
    {"PICKVILLAGESCENES", NxtscnPickVillageScenes},
    {"SAVEPROFESSOR", NxtscnSaveProfessor},
    {"FINISHPROFESSOR", NxtscnFinishProfessor},
    {"TOGATLINGUNTPCLUE", NxtscnToGatlingGunProfessorClue},
    {"TPAFTERCLUE", NxtscnProfessorAfterClue},
    {"FINISHGATLINGUN1", NxtscnFinishGatlingGun1},
    {"FINISHGUYATGG", NxtscnFinishGuyAtGatlingGun},
    {"FINISHGATLINGUN2", NxtscnFinishGatlingGun2},
    {"HOWWEDID", NxtscnHowWeDid},
    {"PLAYERWON", NxtscnPlayerWon},
    {"BACKTONXTGUIDE", NxtscnBackToNextGuide},
    {"FINISHGENERICSCENE", NxtscnFinishGenericScene},
    {"INITRANDOMCOWBOYS", NxtscnInitRandomCowboys},
    {"TOCOWBOYSCENES", NxtscnToCowboyScenes},
    {"INITRANDOMFARMYARD", NxtscnInitRandomFarmyard},
    {"TOFARMYARDSCENES", NxtscnToFarmyardScenes},
    {"INITRANDOMCAVE", NxtscnInitRandomCave},
    {"TOCAVESCENES", NxtscnToCaveScenes},
    {"PICKSKULLATCAVE", NxtscnPickSkullAtCave},
    {"GAMEOVER", NxtscnGameOver},
    {"DRAWGUN", NxtscnDrawGun},
    {nullptr, nullptr},
};

}  // namespace

// The order must follow the members of OpTables. The preop, scnscr, nxtfrm and nxtscn tables share
// one row type, so swapping two of them would still compile but run the wrong ops.
const OpTables kOpTables = {
    kPtrfbTable, kRecthitTable, kPreopTable, kShowmsgTable, kInsopTable,
    kWepdwnTable, kScnscrTable, kNxtfrmTable, kNxtscnTable,
};
