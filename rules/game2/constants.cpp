// The second game's constants: the shell's texts, where the panel's overlays stand, where
// the mouse and the keyboard aim, where a shot leaves a hole and the difficulty marker
// stands, and the gun cursor's regions.
#include "rules/game_definition.h"

#include <cstdint>

#include "draw/gun_cursor.h"

const GameTexts kGameTexts = {
    .titleLine = "Duskrider II Version 2.0",
    .bannerLine = "Copyright (C) Corvanta",
    .closingName = "Duskrider II",
    .makerName = "Corvanta",
    .configFileName = "DUSKRA2.CFG",
    .readsCommandLine = false,
    .noMemoryFormat = "Not enough Memory to run program\n",
    .detailedSceneMessages = false,
};

// Everything stands in the bottom panel: shots in a row, lives to their left, the score at
// the right.
const AssetLayout kAssetLayout = {
    .bullets = {{150, 189}, {154, 189}, {158, 189}, {162, 189}, {166, 189}, {170, 189},
                {174, 189}, {178, 189}, {182, 189}, {186, 189}, {190, 189}, {194, 189}},
    .hats = {{129, 190}, {112, 190}, {95, 190}},
    .digits = {{230, 190}, {237, 190}, {244, 190}, {251, 190}, {258, 190}},
    .digitFrame = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
    // Every level is announced by the skull's sound.
    .soundFiles = {"blow.8b", "empty.8b", "saved.8b", "loaded.8b", "skull.8b", "skull.8b",
                   "skull.8b", "skull.8b"},
    .menuPictureBytes = 64000,
    .cursorSaveBytes = 1000,
    .scoreWithBackground = true,
    .libraryNamedInMessages = false,
};

// Only the bottom-right corner reloads; the keyboard keeps to the joystick's limits.
const InputLimits kInputLimits = {
    36, 600, 5, 171,
    275, 170,
    11, 309, 2, 198,
};

const MarkArea kMissMarkArea = {14, 306, 5, 169};

const MarkerPosition kMarkerPositions[kMarkerLevels] = {{0, 0}, {250, 110}, {250, 142}, {250, 175}};

int16_t ChooseCursorPicture(int16_t x, int16_t y) {
    if (gunCursor.cursorForceSide) return kCursorSide;
    if (y >= 170) {
        // The bottom panel: the reload corner at the right has its own pictures.
        if (x >= 275) return gunCursor.bottomTicks != 0 ? kCursorReloaded : kCursorBottom;
        if (x <= 55) return kCursorBottomLeft;
        return kCursorPlain;
    }
    if (gunCursor.cursorFrame > kCursorLastRecoil) return kCursorPlain;
    return gunCursor.cursorFrame;  // a running recoil goes on
}
