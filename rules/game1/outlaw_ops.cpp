// Sequences of outlaw scenes drawn at random without repeats, whose length grows with the
// difficulty; the bottle practice and the tossed targets.
#include "base/fatal.h"
#include "movie/playback_clock.h"
#include "rules/game1/game_vars.h"
#include "rules/game1/numbered_scenes.h"
#include "rules/game1/story_ops.h"
#include "rules/pick_fresh.h"
#include "rules/scene_by_name.h"
#include "runner/runner_globals.h"
#include "script/scene_lookup.h"

namespace {

const int16_t kHotelGunmen[] = {77, 87, 89, 97, 105};
const int16_t kTosses[] = {171, 174, 175, 178, 179, 182, 183};

// A run of outlaw scenes numbered first, first + 2, ...
struct OutlawRun {
    int first;
    int16_t count;
};
constexpr OutlawRun kBankRobbers = {51, 6};
constexpr OutlawRun kStableOutlaws = {131, 6};
constexpr OutlawRun kBigRockMen = {229, 7};
constexpr OutlawRun kLittleRockMen = {244, 3};

const char kBankFlightFront[] = "scene49";
const char kBankFlightRear[] = "scene48";
const char kBankShootout[] = "scene65";
const char kStableDone[] = "scene143";
const char kHotelDone[] = "scene250";
const char kBottlesDone[] = "scene253";
constexpr int kFirstBottleScene = 11;
constexpr int16_t kBottleScenes = 6;
const char kTossFailed[] = "scene185";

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

// One scene of the run; PickOutlaw's index is doubled.
Scene* OutlawScene(const OutlawRun& run, const char* message) {
    return NumberedSceneOrDie(run.first + PickOutlaw(run.count), message);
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
        curScene = OutlawScene(kBankRobbers, message);
    } else if (played + 1 > OutlawLimit(8)) {
        EndOutlaws();
        BEEN_TO = int16_t(BEEN_TO | kBeenBank);
        // The robbers' flight decides at random which way into the hideout leads on.
        HIDE_OUT_FRONT = (MovieClock() & 1) ? 1 : 0;
        curScene = SceneOrDie(HIDE_OUT_FRONT ? kBankFlightFront : kBankFlightRear, message);
    } else {
        curScene = SceneOrDie(kBankShootout, message);
    }
    return 0;
}

int16_t NxtscnStable(Scene*) {
    const char* message = "scene_nxtscn_stable can't find scene\n";
    // With the office done, two fewer outlaws wait in the stable.
    int32_t limit = OutlawLimit(6) - ((BEEN_TO & kBeenOffice) ? 2 : 0);
    if (CountOutlaw() <= limit) {
        curScene = OutlawScene(kStableOutlaws, message);
    } else {
        EndOutlaws();
        curScene = SceneOrDie(kStableDone, message);
    }
    return 0;
}

int16_t NxtscnBRockMan(Scene*) {
    if (CountOutlaw() <= OutlawLimit(9)) {
        curScene = OutlawScene(kBigRockMen, "scene_nxtscn_brockman can't find scene\n");
    } else {
        EndOutlaws();
        curScene = PickSign();
    }
    return 0;
}

int16_t NxtscnLRockMan(Scene*) {
    if (CountOutlaw() <= OutlawLimit(4)) {
        curScene = OutlawScene(kLittleRockMen, "scene_nxtscn_lrockman can't find scene\n");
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
        curScene = SceneOrDie(kHotelDone, message);
    }
    return 0;
}

int16_t NxtscnPickBottle(Scene*) {
    constexpr int16_t kBottles = 4;
    int16_t shown = bottleCount;
    bottleCount = int16_t(shown + 1);
    const char* name =
        shown >= kBottles
            ? kBottlesDone
            : NumberedSceneName(kFirstBottleScene + PickFresh(kBottleScenes, &bottleBits));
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
        curScene = SceneOrDie(kTossFailed, kTossMissing);
    }
    return 0;
}

int16_t NxtscnHitToss(Scene* scene) {
    if (lives[0] > 0) score[0] = int16_t(score[0] + 100);
    return NxtscnMissToss(scene);
}

void AddOutlawRuleScenes(std::vector<RuleScene>& scenes) {
    const std::pair<const char*, const OutlawRun*> kRuns[] = {
        {"BANK", &kBankRobbers}, {"STABLE", &kStableOutlaws}, {"BROCKMAN", &kBigRockMen},
        {"LROCKMAN", &kLittleRockMen}};
    for (const auto& [op, run] : kRuns)
        for (int16_t i = 0; i < run->count; ++i)
            scenes.push_back({"NXTSCN", op, NumberedSceneName(run->first + 2 * i)});
    for (const char* name : {kBankFlightFront, kBankFlightRear, kBankShootout})
        scenes.push_back({"NXTSCN", "BANK", name});
    scenes.push_back({"NXTSCN", "STABLE", kStableDone});
    for (int16_t number : kHotelGunmen)
        scenes.push_back({"NXTSCN", "HOTELMEN", NumberedSceneName(number)});
    scenes.push_back({"NXTSCN", "HOTELMEN", kHotelDone});
    // PickFresh's index is doubled here too.
    for (int16_t i = 0; i < kBottleScenes; ++i)
        scenes.push_back({"NXTSCN", "PICKBOTTLE", NumberedSceneName(kFirstBottleScene + 2 * i)});
    scenes.push_back({"NXTSCN", "PICKBOTTLE", kBottlesDone});
    for (int16_t number : kTosses)
        scenes.push_back({"NXTSCN", "PICKTOSS", NumberedSceneName(number)});
    for (const char* op : {"MISSTOSS", "HITTOSS"}) scenes.push_back({"NXTSCN", op, kTossFailed});
}
