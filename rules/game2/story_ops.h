// The second game's own ops: the guides, their routes and the random legs.
#pragma once
#include <cstdint>
#include <vector>

#include "rules/rule_scenes.h"
#include "script/scene_records.h"

// RECTHIT
int16_t RecthitKillInnocentMan(NZone* rect, ShotPos* shot);
int16_t RecthitKillInnocentWoman(NZone* rect, ShotPos* shot);
int16_t RecthitSelectBeaver(NZone* rect, ShotPos* shot);
int16_t RecthitSelectBonnie(NZone* rect, ShotPos* shot);
int16_t RecthitSelectProfessor(NZone* rect, ShotPos* shot);
int16_t RecthitShotAmmo(NZone* rect, ShotPos* shot);
int16_t RecthitShotGin(NZone* rect, ShotPos* shot);
int16_t RecthitShotLantern(NZone* rect, ShotPos* shot);
int16_t RecthitShootSkull(NZone* rect, ShotPos* shot);

// INSOP
int16_t InsopStagecoach(Scene* scene, uint32_t frame);
int16_t InsopDifferentPadres(Scene* scene, uint32_t frame);
int16_t InsopDifferentPadresPause(Scene* scene, uint32_t frame);
int16_t InsopDontPopNext(Scene* scene, uint32_t frame);
int16_t InsopGetIntoRock(Scene* scene, uint32_t frame);
int16_t InsopBenAtCave(Scene* scene, uint32_t frame);
int16_t InsopSkullAtCave(Scene* scene, uint32_t frame);
int16_t InsopStartOfTrain(Scene* scene, uint32_t frame);
int16_t InsopMission(Scene* scene, uint32_t frame);
int16_t InsopDrawShootout(Scene* scene, uint32_t frame);
int16_t InsopStartOfBoardingHouse(Scene* scene, uint32_t frame);
int16_t InsopDontContinue(Scene* scene, uint32_t frame);

// NXTSCN
int16_t NxtscnDied(Scene* scene);
int16_t NxtscnKillInnocentMan(Scene* scene);
int16_t NxtscnKillInnocentWoman(Scene* scene);
int16_t NxtscnKillGuide(Scene* scene);
int16_t NxtscnShootSkull(Scene* scene);
int16_t NxtscnCallAttract(Scene* scene);
int16_t NxtscnPickUndertaker(Scene* scene);
int16_t NxtscnChoosePadre(Scene* scene);
int16_t NxtscnSelectGuide(Scene* scene);
int16_t NxtscnSaveBonnie(Scene* scene);
int16_t NxtscnFinishBonnie(Scene* scene);
int16_t NxtscnShowGatlingGunClue(Scene* scene);
int16_t NxtscnBonnieAfterClue(Scene* scene);
int16_t NxtscnAsFarSheGoes(Scene* scene);
int16_t NxtscnSaveBeaver(Scene* scene);
int16_t NxtscnFinishBeaver(Scene* scene);
int16_t NxtscnToGatlingGunBeaverClue(Scene* scene);
int16_t NxtscnToGuideAfterClue(Scene* scene);
int16_t NxtscnToGuideCave(Scene* scene);
int16_t NxtscnInitRandomVillage(Scene* scene);
int16_t NxtscnPickVillageScenes(Scene* scene);
int16_t NxtscnSaveProfessor(Scene* scene);
int16_t NxtscnFinishProfessor(Scene* scene);
int16_t NxtscnToGatlingGunProfessorClue(Scene* scene);
int16_t NxtscnProfessorAfterClue(Scene* scene);
int16_t NxtscnFinishGatlingGun1(Scene* scene);
int16_t NxtscnFinishGuyAtGatlingGun(Scene* scene);
int16_t NxtscnFinishGatlingGun2(Scene* scene);
int16_t NxtscnHowWeDid(Scene* scene);
int16_t NxtscnPlayerWon(Scene* scene);
int16_t NxtscnBackToNextGuide(Scene* scene);
int16_t NxtscnFinishGenericScene(Scene* scene);
int16_t NxtscnInitRandomCowboys(Scene* scene);
int16_t NxtscnToCowboyScenes(Scene* scene);
int16_t NxtscnInitRandomFarmyard(Scene* scene);
int16_t NxtscnToFarmyardScenes(Scene* scene);
int16_t NxtscnInitRandomCave(Scene* scene);
int16_t NxtscnToCaveScenes(Scene* scene);
int16_t NxtscnPickSkullAtCave(Scene* scene);
int16_t NxtscnGameOver(Scene* scene);

// The helpers behind the ops. Every scene they look up and miss ends the game with
// "Scene Data Corrupt, please contact Corvanta".

// The scene of that number: a few numbers name a scene with a letter suffix, the others
// "scene" and the number.
Scene* GoToNumber(int16_t number);
// The name of the scene of that number, in a buffer shared by all callers.
const char* NumberedSceneName(int16_t number);
// The scenes the casualty ops go to by number, with the ops that go there.
void AddCasualtyRuleScenes(std::vector<RuleScene>& scenes);
// The number in a scene's name: "scene50" 50, "scen227a" 227, "scene1aa" 1.
int16_t SceneNumber(const Scene* scene);
// The number of a shoot-out scene, not the last one picked.
int16_t PickShootout();
// The number of the death scene to play.
int16_t PickDeathScene();
// Moves guide g (0 Beaver, 1 Bonnie, 2 the Professor) on along the route.
void GuideStep(int16_t guide);
// The next gatling gun scene, or its end.
void GatlingPick();
