#include "rules/game_definition.h"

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
