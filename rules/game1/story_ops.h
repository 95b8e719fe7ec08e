// The first game's own ops: the town, its buildings, the mine and the hideout.
#pragma once
#include <cstdint>

#include <vector>

#include "rules/rule_scenes.h"
#include "script/scene_records.h"

// RECTHIT
int16_t RecthitHideFront(NZone* rect, ShotPos* shot);
int16_t RecthitHideRear(NZone* rect, ShotPos* shot);
int16_t RecthitMenuSelect(NZone* rect, ShotPos* shot);
int16_t RecthitKillMan(NZone* rect, ShotPos* shot);
int16_t RecthitKillWoman(NZone* rect, ShotPos* shot);
int16_t RecthitProspSign(NZone* rect, ShotPos* shot);
int16_t RecthitMineSign(NZone* rect, ShotPos* shot);
int16_t RecthitMineItem1(NZone* rect, ShotPos* shot);
int16_t RecthitMineItem2(NZone* rect, ShotPos* shot);
int16_t RecthitMineItem3(NZone* rect, ShotPos* shot);
int16_t RecthitMineLantern(NZone* rect, ShotPos* shot);
int16_t RecthitShotHideout(NZone* rect, ShotPos* shot);
int16_t RecthitShotRight(NZone* rect, ShotPos* shot);
int16_t RecthitShotLeft(NZone* rect, ShotPos* shot);

// INSOP
int16_t InsopSkipSaloon(Scene* scene, uint32_t frame);
int16_t InsopSkipSaloon2(Scene* scene, uint32_t frame);
int16_t InsopCheckSaloon(Scene* scene, uint32_t frame);
int16_t InsopIntoStable(Scene* scene, uint32_t frame);
int16_t InsopIntoOffice(Scene* scene, uint32_t frame);
int16_t InsopIntoBankShootPast(Scene* scene, uint32_t frame);
int16_t InsopCheckBartender(Scene* scene, uint32_t frame);
int16_t InsopDidHideout(Scene* scene, uint32_t frame);
int16_t InsopDidSignpost(Scene* scene, uint32_t frame);
int16_t InsopDrawShootout(Scene* scene, uint32_t frame);
int16_t InsopShotInto24(Scene* scene, uint32_t frame);
int16_t InsopShotInto116(Scene* scene, uint32_t frame);

// NXTSCN
int16_t NxtscnPickBottle(Scene* scene);
int16_t NxtscnDied(Scene* scene);
int16_t NxtscnAutoSelect(Scene* scene);
int16_t NxtscnFinishSaloon(Scene* scene);
int16_t NxtscnFinishOffice(Scene* scene);
int16_t NxtscnFinishStable(Scene* scene);
int16_t NxtscnFinishBank(Scene* scene);
int16_t NxtscnPickSaloon(Scene* scene);
int16_t NxtscnKillMan(Scene* scene);
int16_t NxtscnKillWoman(Scene* scene);
int16_t NxtscnBank(Scene* scene);
int16_t NxtscnStable(Scene* scene);
int16_t NxtscnSaveProspector(Scene* scene);
int16_t NxtscnPickToss(Scene* scene);
int16_t NxtscnHitToss(Scene* scene);
int16_t NxtscnMissToss(Scene* scene);
int16_t NxtscnPickSign(Scene* scene);
int16_t NxtscnBRockMan(Scene* scene);
int16_t NxtscnLRockMan(Scene* scene);
int16_t NxtscnHotelMen(Scene* scene);

// The scenes each module's rules go to by fixed name or number, with the ops that go there.
void AddTownRuleScenes(std::vector<RuleScene>& scenes);
void AddMineRuleScenes(std::vector<RuleScene>& scenes);
void AddSignPostRuleScenes(std::vector<RuleScene>& scenes);
void AddCasualtyRuleScenes(std::vector<RuleScene>& scenes);
void AddOutlawRuleScenes(std::vector<RuleScene>& scenes);

// The next town scene; never none.
Scene* PickTown();

// The helpers behind the ops. Those that return a Scene end the game with their own message
// when the scene file lacks it, so they never return none.

// Twice an index below n, fresh within the current outlaw sequence.
int16_t PickOutlaw(int16_t n);
// The mine's map: a variant picked at random fixes the way at each sign post.
Scene* PickMap();
// The next sign post, or the ride to the hideout once the map has none left.
Scene* PickSign();
// The way shot at the current sign post.
Scene* SignRight();
Scene* SignLeft();
// Plays the death scene for the lives player p has left.
void DieScene(int16_t player);
