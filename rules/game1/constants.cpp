// The first game's constants: the shell's texts, where the panel's overlays stand, where
// the mouse and the keyboard aim, where a shot leaves a hole and the difficulty marker
// stands, and the gun cursor's regions.
#include "rules/game_definition.h"

#include <cstdint>

#include "draw/gun_cursor.h"

const GameTexts kGameTexts = {
    .titleLine = "Duskrider Version 2.00",
    .bannerLine = "Copyright (C) Corvanta",
    .closingName = "Duskrider I",
    .makerName = "Corvanta",
    .configFileName = "DUSKRA.CFG",
    .readsCommandLine = true,
    .noMemoryFormat = "Not enough Memory to run program, %s\n",
    .detailedSceneMessages = true,
};

// Shots in a 4 x 3 grid and the lives down the left strip, the score in the bottom panel.
const AssetLayout kAssetLayout = {
    .bullets = {{3, 5}, {13, 5}, {23, 5}, {33, 5},
                {3, 33}, {13, 33}, {23, 33}, {33, 33},
                {3, 61}, {13, 61}, {23, 61}, {33, 61}},
    .hats = {{3, 94}, {3, 118}, {3, 142}},
    .digits = {{220, 173}, {230, 173}, {240, 173}, {250, 173}, {260, 173}},
    // The digit pictures run 1 to 9, then 0.
    .digitFrame = {9, 0, 1, 2, 3, 4, 5, 6, 7, 8},
    .soundFiles = {"blow.8b", "empty.8b", "saved.8b", "loaded.8b", "skull.8b", "deputy.8b",
                   "sheriff.8b", "marshall.8b"},
    .menuPictureBytes = 40960,
    .cursorSaveBytes = 750,
    .scoreWithBackground = false,
    .libraryNamedInMessages = true,
};

// The whole bottom panel reloads; the keyboard may aim anywhere on the screen.
const InputLimits kInputLimits = {
    16, 620, 11, 182,
    INT16_MIN, 169,
    0, 319, 0, 199,
};

// The left strip and the bottom panel are no part of the film.
const MarkArea kMissMarkArea = {59, INT16_MAX, INT16_MIN, 166};

const MarkerPosition kMarkerPositions[kMarkerLevels] = {{0, 0}, {77, 67}, {78, 102}, {79, 128}};

int16_t ChooseCursorPicture(int16_t x, int16_t y) {
    if (x < 59 || gunCursor.cursorForceSide) return kCursorSide;
    if (y > 166) return gunCursor.bottomTicks != 0 ? kCursorReloaded : kCursorBottom;
    if (gunCursor.cursorFrame > kCursorLastRecoil) return kCursorPlain;
    return gunCursor.cursorFrame;  // a running recoil goes on
}
