/*
 * Defines the first game's own RECTHIT, INSOP and NXTSCN ops so that the op tables have functions
 * to point to. Each op ignores its arguments, changes no state and returns 0; only PickTown does a
 * lookup, in the global sceneList. A program may hold one definition of each function, so an op
 * that gets its body in another module must lose its line here.
 */
#include "rules/game1/story_ops.h"

#include "script/scene_lookup.h"
#include "script/scene_records.h"

// Placeholders until the story rules are wired in.
int16_t RecthitHideFront(NZone*, ShotPos*) { return 0; }
// The parameters are unnamed because nothing reads them, but their types must still match the
// function pointers in the RECTHIT table.
int16_t RecthitHideRear(NZone*, ShotPos*) { return 0; }
// A result of 0 doesn't tell a caller that nothing happened: RECTHIT ops that do set curScene
// return it too.
int16_t RecthitMenuSelect(NZone*, ShotPos*) { return 0; }
int16_t RecthitKillMan(NZone*, ShotPos*) { return 0; }
int16_t RecthitKillWoman(NZone*, ShotPos*) { return 0; }
int16_t RecthitProspSign(NZone*, ShotPos*) { return 0; }
int16_t RecthitMineSign(NZone*, ShotPos*) { return 0; }
int16_t RecthitMineItem1(NZone*, ShotPos*) { return 0; }
int16_t RecthitMineItem2(NZone*, ShotPos*) { return 0; }
int16_t RecthitMineItem3(NZone*, ShotPos*) { return 0; }
int16_t RecthitMineLantern(NZone*, ShotPos*) { return 0; }
int16_t RecthitShotHideout(NZone*, ShotPos*) { return 0; }
int16_t RecthitShotRight(NZone*, ShotPos*) { return 0; }
int16_t RecthitShotLeft(NZone*, ShotPos*) { return 0; }
// The INSOP ops also receive a frame number; these test neither it nor shotFired, so the result is
// the same on every frame.
int16_t InsopSkipSaloon(Scene*, uint32_t) { return 0; }
int16_t InsopSkipSaloon2(Scene*, uint32_t) { return 0; }
int16_t InsopCheckSaloon(Scene*, uint32_t) { return 0; }
int16_t InsopIntoStable(Scene*, uint32_t) { return 0; }
int16_t InsopIntoOffice(Scene*, uint32_t) { return 0; }
int16_t InsopIntoBankShootPast(Scene*, uint32_t) { return 0; }
int16_t InsopCheckBartender(Scene*, uint32_t) { return 0; }
int16_t InsopDidHideout(Scene*, uint32_t) { return 0; }
int16_t InsopDidSignpost(Scene*, uint32_t) { return 0; }
int16_t InsopDrawShootout(Scene*, uint32_t) { return 0; }
int16_t InsopShotInto24(Scene*, uint32_t) { return 0; }
int16_t InsopShotInto116(Scene*, uint32_t) { return 0; }
// No NXTSCN op from here on assigns curScene, so whatever scene was current before the call stays
// current.
int16_t NxtscnPickBottle(Scene*) { return 0; }
int16_t NxtscnDied(Scene*) { return 0; }
int16_t NxtscnAutoSelect(Scene*) { return 0; }
int16_t NxtscnFinishSaloon(Scene*) { return 0; }
int16_t NxtscnFinishOffice(Scene*) { return 0; }
int16_t NxtscnFinishStable(Scene*) { return 0; }
int16_t NxtscnFinishBank(Scene*) { return 0; }
int16_t NxtscnPickSaloon(Scene*) { return 0; }
int16_t NxtscnKillMan(Scene*) { return 0; }
int16_t NxtscnKillWoman(Scene*) { return 0; }
int16_t NxtscnBank(Scene*) { return 0; }
int16_t NxtscnStable(Scene*) { return 0; }
int16_t NxtscnSaveProspector(Scene*) { return 0; }
int16_t NxtscnPickToss(Scene*) { return 0; }
int16_t NxtscnHitToss(Scene*) { return 0; }
int16_t NxtscnMissToss(Scene*) { return 0; }
int16_t NxtscnPickSign(Scene*) { return 0; }
int16_t NxtscnBRockMan(Scene*) { return 0; }
int16_t NxtscnLRockMan(Scene*) { return 0; }
int16_t NxtscnHotelMen(Scene*) { return 0; }

// Placeholder until the town is wired in: the town scene itself.
Scene* PickTown() { return FindScene("scene28", sceneList); }
