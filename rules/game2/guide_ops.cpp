// The guides: each leads the player along a fixed route of scenes, with a gatling gun and
// its clue on the way and the cave at the end; shoot-outs come in between.
#include "machine/libc/rand.h"
#include "rules/game2/game_vars.h"
#include "rules/game2/story_ops.h"
#include "rules/game2/story_tables.h"
#include "rules/pick_fresh.h"
#include "runner/runner_globals.h"

namespace {

constexpr int16_t kAllGuidesDone = kDoneBeaver | kDoneBonnie | kDoneProfessor;

void Go(int16_t number) { curScene = GoToNumber(number); }

// Route positions that play their scene at once: no shoot-out before them, no fade in.
bool IsQuickStep(int16_t position) { return position == 7 || position == 9; }

// Starts the guide's route where it stands, without advancing.
void StartRoute(const Guide& guide) {
    if (RouteScene(guide) == kGatlingGunScene) {
        GatlingPick();
    } else {
        Go(RouteScene(guide));
    }
    movieOpenFlags = 3;
}

int16_t SelectGuide(const Guide& guide) {
    if (DONE_GUIDE & guide.doneBit) return 0;
    WAS_A_SHOOTOUT = 0;
    THIS_GUIDE = guide.id;
    legCount = 0;
    legBits = 0;
    StartRoute(guide);
    return 0;
}

bool IsDone(int16_t guide) {
    // A number that is no guide has no route left to ride.
    if (guide < 0 || guide >= kGuideCount) return true;
    return DONE_GUIDE & kGuides[guide].doneBit;
}

int16_t Step(int16_t guide) {
    GuideStep(guide);
    return 0;
}

// Back on a guide's route after the clue: the entry after the clue, or the cave.
int16_t ResumeRoute(const Guide& guide, int16_t position) {
    SHOOTOUT_FROM_DIE = 0;
    legCount = 0;
    *guide.position = position;
    Go(RouteScene(guide));
    return 0;
}

int16_t ToCave(const Guide& guide) {
    SHOOTOUT_FROM_DIE = 0;
    legCount = 0;
    *guide.position = kCavePosition;
    GOT_TO = RouteScene(guide);
    Go(GOT_TO);
    return 0;
}

int16_t ToClue(const Guide& guide) {
    SHOOTOUT_FROM_DIE = 0;
    Go(SceneAt(guide.clues, WHICH_GATLINGUN));
    return 0;
}

// One of the three items may hide the gatling gun's clue; a wrong one sends the player back
// along the route to before the clue.
int16_t ShootClueItem(int16_t item) {
    if (item == WHICH_GATLINGUN) {
        Go(140);
    } else {
        *CurrentGuide().position = kWrongCluePosition;
        Go(299);
    }
    return 0;
}

void MarkGuideDone() { DONE_GUIDE = int16_t(DONE_GUIDE | CurrentGuide().doneBit); }

}  // namespace

void GuideStep(int16_t guide) {
    const Guide& g = kGuides[guide];
    SHOOTOUT_FROM_DIE = 0;
    HAD_SKULL = 0;
    legCount = 0;
    // After a shoot-out the step it interrupted is played.
    if (WAS_A_SHOOTOUT) {
        WAS_A_SHOOTOUT = 0;
    } else {
        *g.position = int16_t(*g.position + 1);
    }
    const int16_t scene = RouteScene(g);
    // The farmyard leg starts with fresh bits.
    if (guide == kGuideProfessor && scene == kFarmyardScene) legBits = 0;
    if (scene == kGatlingGunScene) {
        legBits = 0;
        GatlingPick();
        movieOpenFlags = 3;
        return;
    }
    if (IsQuickStep(*g.position)) {
        Go(scene);
        return;
    }
    SHOOT_OUT_CNT = int16_t(SHOOT_OUT_CNT + 1);
    if (SHOOT_OUT_CNT > kStepsBeforeShootout) {
        SHOOTOUT_FROM_DIE = 0;
        Go(PickShootout());
        return;
    }
    Go(scene);
    movieOpenFlags = 3;
}

void GatlingPick() {
    legCount = int16_t(legCount + 1);
    if (legCount < 2 * DIFFICULTY + 1) {
        Go(SceneAt(kGatlingGunScenes, PickFresh(kGatlingGunScenes.count, &legBits)));
    } else {
        Go(kGatlingGunEnd);
    }
}

int16_t RecthitSelectBeaver(NZone*, ShotPos*) { return SelectGuide(kGuides[kGuideBeaver]); }
int16_t RecthitSelectBonnie(NZone*, ShotPos*) { return SelectGuide(kGuides[kGuideBonnie]); }
int16_t RecthitSelectProfessor(NZone*, ShotPos*) {
    return SelectGuide(kGuides[kGuideProfessor]);
}

int16_t NxtscnSelectGuide(Scene*) {
    WAS_A_SHOOTOUT = 0;
    if (THIS_GUIDE < 0) THIS_GUIDE = int16_t(machine::Rand() % kGuideCount);
    legCount = 0;
    legBits = 0;
    if (IsDone(THIS_GUIDE)) {
        THIS_GUIDE = 0;
        while (THIS_GUIDE < kGuideCount && IsDone(THIS_GUIDE)) ++THIS_GUIDE;
    }
    // With every guide done there is no route: that is a missing scene.
    if (THIS_GUIDE >= kGuideCount) {
        Go(kNoSceneNumber);
        return 0;
    }
    Go(RouteScene(kGuides[THIS_GUIDE]));
    return 0;
}

int16_t NxtscnSaveBeaver(Scene*) { return Step(kGuideBeaver); }
int16_t NxtscnFinishBeaver(Scene*) { return Step(kGuideBeaver); }
int16_t NxtscnSaveBonnie(Scene*) { return Step(kGuideBonnie); }
int16_t NxtscnFinishBonnie(Scene*) { return Step(kGuideBonnie); }
int16_t NxtscnSaveProfessor(Scene*) { return Step(kGuideProfessor); }
int16_t NxtscnFinishProfessor(Scene*) { return Step(kGuideProfessor); }

int16_t NxtscnToGatlingGunBeaverClue(Scene*) { return ToClue(kGuides[kGuideBeaver]); }
int16_t NxtscnShowGatlingGunClue(Scene*) { return ToClue(kGuides[kGuideBonnie]); }
int16_t NxtscnToGatlingGunProfessorClue(Scene*) { return ToClue(kGuides[kGuideProfessor]); }

int16_t NxtscnToGuideAfterClue(Scene*) {
    return ResumeRoute(kGuides[kGuideBeaver], kAfterCluePosition);
}
int16_t NxtscnBonnieAfterClue(Scene*) {
    return ResumeRoute(kGuides[kGuideBonnie], kAfterCluePosition);
}
int16_t NxtscnProfessorAfterClue(Scene*) {
    return ResumeRoute(kGuides[kGuideProfessor], kAfterCluePosition);
}

int16_t NxtscnToGuideCave(Scene*) { return ToCave(kGuides[kGuideBeaver]); }
int16_t NxtscnFinishGatlingGun1(Scene*) { return ToCave(kGuides[kGuideProfessor]); }

// Bonnie goes only so far: to the cave, her route position kept as it was.
int16_t NxtscnAsFarSheGoes(Scene*) {
    const Guide& bonnie = kGuides[kGuideBonnie];
    SHOOTOUT_FROM_DIE = 0;
    legCount = 0;
    GOT_TO = kCavePosition;
    Go(SceneAt(bonnie.route, kCavePosition));
    return 0;
}

int16_t NxtscnFinishGuyAtGatlingGun(Scene*) {
    GatlingPick();
    return 0;
}

int16_t NxtscnFinishGatlingGun2(Scene* scene) {
    SHOOTOUT_FROM_DIE = 0;
    return NxtscnFinishGenericScene(scene);
}

int16_t NxtscnFinishGenericScene(Scene*) {
    // A shoot-out entered from a death before the guides leads back to the padres.
    if (SHOOTOUT_FROM_DIE && GOT_TO == kPadresScene) {
        SHOOTOUT_FROM_DIE = 0;
        Go(kPadresScene);
        return 0;
    }
    HAD_SKULL = 0;
    SHOOTOUT_FROM_DIE = 0;
    switch (GOT_TO) {
        case kCaveCheckpoint:
        case kCaveSkullCheckpoint:
        case kTrainCheckpoint:
        case kMissionCheckpoint:
        case kFinalShootoutCheckpoint:
            Go(GOT_TO);
            break;
        default:
            GuideStep(CurrentGuide().id);
            break;
    }
    return 0;
}

int16_t NxtscnHowWeDid(Scene*) {
    MarkGuideDone();
    Go(TOTAL_DIES < START_LIVES || DONE_GUIDE == kAllGuidesDone ? kWellDoneScene
                                                                 : kBadlyDoneScene);
    return 0;
}

int16_t NxtscnBackToNextGuide(Scene*) {
    MarkGuideDone();
    GOT_TO = kPadresScene;
    Go(kPadresScene);
    return 0;
}

int16_t RecthitShotAmmo(NZone*, ShotPos*) { return ShootClueItem(0); }
int16_t RecthitShotGin(NZone*, ShotPos*) { return ShootClueItem(1); }
int16_t RecthitShotLantern(NZone*, ShotPos*) { return ShootClueItem(2); }
