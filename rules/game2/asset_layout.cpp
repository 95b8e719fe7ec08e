#include "rules/game_definition.h"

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
