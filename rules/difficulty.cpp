#include "rules/difficulty.h"

#include "draw/gun_cursor.h"
#include "rules/game_vars.h"
#include "rules/standard_ops.h"
#include "script/scene_records.h"

int16_t appliedLevel = 1;

namespace {

// By level; entry 0 is never used.
constexpr int32_t kPauseScale[] = {65536, 65536, 32768, 16384};
constexpr int32_t kRectScale[] = {65536, 65536, 49152, 32768};

// Scene diff bits that keep a scene's values across levels.
constexpr int32_t kKeepPause = 0x1;
constexpr int32_t kKeepRects = 0x2;

bool IsPauseOp(SceneOp preop) {
    return preop == PreopPause || preop == PreopPauseFadeIn || preop == PreopPausePreread;
}

// Shrinks (or grows) the span about its centre from scale `from` to scale `to`.
void ScaleSpan(int16_t* low, int16_t* high, int32_t to, int32_t from) {
    int64_t span = int64_t(*high) - *low;
    int64_t d = (span - span * to / from) / 2;
    *low = int16_t(*low + d);
    *high = int16_t(*high - d);
}

void ScaleScene(Scene* scene, int16_t to, int16_t from) {
    if (!(scene->diff & kKeepPause) && IsPauseOp(scene->preop)) {
        scene->data[0].number =
            int32_t(int64_t(scene->data[0].number) * kPauseScale[to] / kPauseScale[from]);
    }
    if (scene->diff & kKeepRects) return;
    for (Zone* zone = scene->zones; zone; zone = zone->next) {
        for (NZone* rect = zone->rects; rect; rect = rect->next) {
            ScaleSpan(&rect->x1, &rect->x2, kRectScale[to], kRectScale[from]);
            ScaleSpan(&rect->y1, &rect->y2, kRectScale[to], kRectScale[from]);
        }
    }
}

bool IsLevel(int32_t level) { return level >= kLowestLevel && level <= kHighestLevel; }

}  // namespace

void SetDifficulty(int16_t level) {
    // A level nobody can choose (a hand-edited saved game) would index past the tables.
    if (!IsLevel(level)) {
        DIFFICULTY = appliedLevel;
        return;
    }
    // The scenes are scaled already; the level still becomes the game's, since a new game
    // sets DIFFICULTY back to 1 without rescaling.
    if (level == appliedLevel) {
        DIFFICULTY = level;
        return;
    }
    ShowLevelMarker(level, 1);
    for (Scene* scene = sceneList; scene; scene = scene->link)
        ScaleScene(scene, level, appliedLevel);
    appliedLevel = level;
    DIFFICULTY = level;
}
