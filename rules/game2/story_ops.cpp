/*
 * Defines the second game's ops as functions that return 0 at once. They come in three shapes: the
 * hit ops take a zone and a shot, the INSOP ops a scene and a frame, and the NXTSCN ops a scene
 * alone. The parameters are unnamed because no body reads them, so a null argument makes no
 * difference here. No op changes a game variable or calls another, so the order of calls does not
 * matter.
 */
#include "rules/game2/story_ops.h"

// Placeholders until the story rules are wired in.
int16_t RecthitKillInnocentMan(NZone*, ShotPos*) { return 0; }
int16_t RecthitKillInnocentWoman(NZone*, ShotPos*) { return 0; }
// The three select ops leave THIS_GUIDE and the route positions as they were. RuleScenes takes the
// routes it lists for them from kGuides, not from these bodies.
int16_t RecthitSelectBeaver(NZone*, ShotPos*) { return 0; }
int16_t RecthitSelectBonnie(NZone*, ShotPos*) { return 0; }
int16_t RecthitSelectProfessor(NZone*, ShotPos*) { return 0; }
int16_t RecthitShotAmmo(NZone*, ShotPos*) { return 0; }
int16_t RecthitShotGin(NZone*, ShotPos*) { return 0; }
int16_t RecthitShotLantern(NZone*, ShotPos*) { return 0; }
// Leaves ammunition and score alone; the prize itself is SkullPrize in kStandardRules.
int16_t RecthitShootSkull(NZone*, ShotPos*) { return 0; }
// From here on the second argument is the frame, an unsigned 32-bit number. The result is the same
// for every frame, and no op keeps a count between calls.
int16_t InsopStagecoach(Scene*, uint32_t) { return 0; }
int16_t InsopDifferentPadres(Scene*, uint32_t) { return 0; }
int16_t InsopDifferentPadresPause(Scene*, uint32_t) { return 0; }
int16_t InsopDontPopNext(Scene*, uint32_t) { return 0; }
int16_t InsopGetIntoRock(Scene*, uint32_t) { return 0; }
int16_t InsopBenAtCave(Scene*, uint32_t) { return 0; }
int16_t InsopSkullAtCave(Scene*, uint32_t) { return 0; }
int16_t InsopStartOfTrain(Scene*, uint32_t) { return 0; }
int16_t InsopMission(Scene*, uint32_t) { return 0; }
int16_t InsopDrawShootout(Scene*, uint32_t) { return 0; }
int16_t InsopStartOfBoardingHouse(Scene*, uint32_t) { return 0; }
int16_t InsopDontContinue(Scene*, uint32_t) { return 0; }
// Draws no death scene: PickDeathScene is not called, so deathBits keeps its value. The ops from
// here on take only the scene and return a number, not the next scene.
int16_t NxtscnDied(Scene*) { return 0; }
int16_t NxtscnKillInnocentMan(Scene*) { return 0; }
int16_t NxtscnKillInnocentWoman(Scene*) { return 0; }
int16_t NxtscnKillGuide(Scene*) { return 0; }
int16_t NxtscnShootSkull(Scene*) { return 0; }
int16_t NxtscnCallAttract(Scene*) { return 0; }
int16_t NxtscnPickUndertaker(Scene*) { return 0; }
int16_t NxtscnChoosePadre(Scene*) { return 0; }
int16_t NxtscnSelectGuide(Scene*) { return 0; }
int16_t NxtscnSaveBonnie(Scene*) { return 0; }
int16_t NxtscnFinishBonnie(Scene*) { return 0; }
int16_t NxtscnShowGatlingGunClue(Scene*) { return 0; }
int16_t NxtscnBonnieAfterClue(Scene*) { return 0; }
int16_t NxtscnAsFarSheGoes(Scene*) { return 0; }
int16_t NxtscnSaveBeaver(Scene*) { return 0; }
int16_t NxtscnFinishBeaver(Scene*) { return 0; }
int16_t NxtscnToGatlingGunBeaverClue(Scene*) { return 0; }
int16_t NxtscnToGuideAfterClue(Scene*) { return 0; }
int16_t NxtscnToGuideCave(Scene*) { return 0; }
int16_t NxtscnInitRandomVillage(Scene*) { return 0; }
int16_t NxtscnPickVillageScenes(Scene*) { return 0; }
int16_t NxtscnSaveProfessor(Scene*) { return 0; }
int16_t NxtscnFinishProfessor(Scene*) { return 0; }
int16_t NxtscnToGatlingGunProfessorClue(Scene*) { return 0; }
int16_t NxtscnProfessorAfterClue(Scene*) { return 0; }
int16_t NxtscnFinishGatlingGun1(Scene*) { return 0; }
int16_t NxtscnFinishGuyAtGatlingGun(Scene*) { return 0; }
int16_t NxtscnFinishGatlingGun2(Scene*) { return 0; }
int16_t NxtscnHowWeDid(Scene*) { return 0; }
int16_t NxtscnPlayerWon(Scene*) { return 0; }
int16_t NxtscnBackToNextGuide(Scene*) { return 0; }
int16_t NxtscnFinishGenericScene(Scene*) { return 0; }
// The random legs' ops draw no number and mark no scene as played.
int16_t NxtscnInitRandomCowboys(Scene*) { return 0; }
int16_t NxtscnToCowboyScenes(Scene*) { return 0; }
int16_t NxtscnInitRandomFarmyard(Scene*) { return 0; }
int16_t NxtscnToFarmyardScenes(Scene*) { return 0; }
int16_t NxtscnInitRandomCave(Scene*) { return 0; }
int16_t NxtscnToCaveScenes(Scene*) { return 0; }
int16_t NxtscnPickSkullAtCave(Scene*) { return 0; }
int16_t NxtscnGameOver(Scene*) { return 0; }
