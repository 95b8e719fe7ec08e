// Sequences of outlaw scenes drawn at random without repeats, whose length grows with the
// difficulty; the bottle practice and the tossed targets.
#include "movie/playback_clock.h"
#include "rules/game1/game_vars.h"
#include "rules/game1/numbered_scenes.h"
#include "rules/game1/story_ops.h"
#include "rules/pick_fresh.h"
#include "rules/scene_by_name.h"
#include "runner/runner_globals.h"
#include "script/scene_lookup.h"
#include "shell/fatal.h"

namespace {

const int16_t kHotelGunmen[] = {77, 87, 89, 97, 105};
const int16_t kTosses[] = {171, 174, 175, 178, 179, 182, 183};

// Counts one more scene of the sequence; gives how many had been played before.
int16_t CountOutlaw() {
    int16_t played = BAD_MEN;
    BAD_MEN = int16_t(played + 1);
    return played;
}

void EndOutlaws() {
    BAD_MEN_BITS = 0;
    BAD_MEN = 0;
}

// The last count of a sequence that still shows an outlaw.
int32_t OutlawLimit(int32_t extra) { return 2 * DIFFICULTY + extra; }

// One of `count` outlaw scenes numbered first, first + 2, ...
Scene* OutlawScene(int first, int16_t count, const char* message) {
    return NumberedSceneOrDie(first + PickOutlaw(count), message);
}

// An entry of a table of scene numbers, by PickOutlaw's doubled index.
template <size_t N>
Scene* TableScene(const int16_t (&table)[N], const char* message) {
    return NumberedSceneOrDie(table[PickOutlaw(int16_t(N)) / 2], message);
}

const char kTossMissing[] = "scene_nxtscn_misstoss can't find scene\n";

}  // namespace

int16_t PickOutlaw(int16_t n) {
    const int16_t all = int16_t((1 << n) - 1);
    if ((BAD_MEN_BITS & all) == all) BAD_MEN_BITS = 0;
    return PickFresh(n, &BAD_MEN_BITS);
}

int16_t NxtscnBank(Scene*) {
    const char* message = "scene_nxtscn_bank can't find scene\n";
    int16_t played = CountOutlaw();
    if (played <= OutlawLimit(6)) {
        curScene = OutlawScene(51, 6, message);
    } else if (played + 1 > OutlawLimit(8)) {
        EndOutlaws();
        BEEN_TO = int16_t(BEEN_TO | kBeenBank);
        // The robbers' flight decides at random which way into the hideout leads on.
        HIDE_OUT_FRONT = (MovieClock() & 1) ? 1 : 0;
        curScene = SceneOrDie(HIDE_OUT_FRONT ? "scene49" : "scene48", message);
    } else {
        curScene = SceneOrDie("scene65", message);
    }
    return 0;
}

int16_t NxtscnStable(Scene*) {
    const char* message = "scene_nxtscn_stable can't find scene\n";
    // With the office done, two fewer outlaws wait in the stable.
    int32_t limit = OutlawLimit(6) - ((BEEN_TO & kBeenOffice) ? 2 : 0);
    if (CountOutlaw() <= limit) {
        curScene = OutlawScene(131, 6, message);
    } else {
        EndOutlaws();
        curScene = SceneOrDie("scene143", message);
    }
    return 0;
}

int16_t NxtscnBRockMan(Scene*) {
    if (CountOutlaw() <= OutlawLimit(9)) {
        curScene = OutlawScene(229, 7, "scene_nxtscn_brockman can't find scene\n");
    } else {
        EndOutlaws();
        curScene = PickSign();
    }
    return 0;
}

int16_t NxtscnLRockMan(Scene*) {
    if (CountOutlaw() <= OutlawLimit(4)) {
        curScene = OutlawScene(244, 3, "scene_nxtscn_lrockman can't find scene\n");
    } else {
        EndOutlaws();
        curScene = PickSign();
    }
    return 0;
}

int16_t NxtscnHotelMen(Scene*) {
    const char* message = "scene_nxtscn_hotelmen can't find scene\n";
    if (CountOutlaw() <= OutlawLimit(9)) {
        curScene = TableScene(kHotelGunmen, message);
    } else {
        EndOutlaws();
        BEEN_TO = int16_t(BEEN_TO | kBeenFinalShootout);
        curScene = SceneOrDie("scene250", message);
    }
    return 0;
}

int16_t NxtscnPickBottle(Scene*) {
    constexpr int16_t kBottles = 4;
    int16_t shown = bottleCount;
    bottleCount = int16_t(shown + 1);
    const char* name =
        shown >= kBottles ? "scene253" : NumberedSceneName(11 + PickFresh(6, &bottleBits));
    curScene = FindScene(name, sceneList);
    if (!curScene) FatalErrorFormat("pickbottle can't find %s\n", name);
    return 0;
}

int16_t NxtscnPickToss(Scene*) {
    curScene = TableScene(kTosses, "scene_nxtscn_picktoss can't find scene\n");
    return 0;
}

// Three tosses may pass; the fourth ends the sequence as failed.
int16_t NxtscnMissToss(Scene* scene) {
    constexpr int16_t kTossesAllowed = 3;
    if (CountOutlaw() < kTossesAllowed) {
        curScene = scene->next;
    } else {
        EndOutlaws();
        BEEN_TO = int16_t(BEEN_TO | kBeenTossFailed);
        curScene = SceneOrDie("scene185", kTossMissing);
    }
    return 0;
}

int16_t NxtscnHitToss(Scene* scene) {
    if (lives[0] > 0) score[0] = int16_t(score[0] + 100);
    return NxtscnMissToss(scene);
}
