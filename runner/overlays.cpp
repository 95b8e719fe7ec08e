#include "runner/overlays.h"

#include <algorithm>
#include <cstdio>

#include "draw/run_list.h"
#include "draw/screen.h"
#include "runner/asset_layout.h"
#include "runner/assets.h"
#include "runner/runner_globals.h"

int16_t shownLives = 0;
int16_t shownAmmo = 0;
int16_t shownScore = -1;

namespace {

char shownDigits[kScoreDigits] = {};

void Draw(const ScreenPoint& at, const uint8_t* picture) {
    if (picture) DrawRunList(at.x, at.y, picture, kScreenSegment);
}

// Brings a row of icons from `shown` present ones to `wanted`: present icons in frame 0,
// spent ones in frame 1. Counts beyond the row show as a full row, negative ones as none.
void ShowIcons(int16_t* shown, int16_t wanted, const ScreenPoint* places, int16_t placeCount,
               const uint8_t* const pictures[2]) {
    int16_t target = std::clamp<int16_t>(wanted, 0, placeCount);
    for (int16_t k = *shown; k < target; ++k) Draw(places[k], pictures[0]);
    for (int16_t k = target; k < *shown; ++k) Draw(places[k], pictures[1]);
    *shown = target;
}

}  // namespace

void ShowCounters() {
    ShowIcons(&shownLives, lives[0], kAssetLayout.hats, kHatIcons, hatPictures);
    ShowIcons(&shownAmmo, ammo[0], kAssetLayout.bullets, kBulletIcons, bulletPictures);
}

void ShowScore() {
    if (score[0] == shownScore) return;
    shownScore = score[0];
    // The digit pictures have no minus sign: a score below zero shows as 00000.
    char digits[8];
    std::snprintf(digits, sizeof digits, "%05d", std::max<int>(shownScore, 0));
    for (int i = 0; i < kScoreDigits; ++i) {
        if (digits[i] == shownDigits[i]) continue;
        Draw(kAssetLayout.digits[i],
             AniFrame(numberPictures, kAssetLayout.digitFrame[digits[i] - '0']));
        shownDigits[i] = digits[i];
    }
}
