/*
 * Fades by sending the DAC copies of the loaded palette entries scaled by step / 64; paletteTable
 * itself is not changed.
 */
#include "runner/palette_fades.h"

#include <cstdint>

#include "movie/palette.h"
#include "runner/asset_files.h"

namespace {

constexpr uint16_t kFirstFreeColour = 16;  // entries below are the text colours
constexpr int kFadeSteps = 64;

void LoadScaledPalette(int step) {
    // Before a palette part is loaded the range is 255 to 0, so nothing is sent.
    if (paletteHigh <= paletteLow) return;
    uint8_t scaled[768];
    // At step 32 a value of 63 becomes 63 * 32 / 64 = 31.
    for (int i = 3 * paletteLow; i < 3 * paletteHigh; ++i)
        scaled[i] = uint8_t(paletteTable[i] * step / kFadeSteps);
    LoadDac(scaled + 3 * paletteLow, uint16_t(paletteLow), uint16_t(paletteHigh - paletteLow));
}

}  // namespace

void BlackOutUpperColours() {
    static const uint8_t kBlack[768] = {};
    LoadDac(kBlack, kFirstFreeColour, uint16_t(256 - kFirstFreeColour));
}

void FadeInPalette() {
    for (int step = 1; step < kFadeSteps; ++step) LoadScaledPalette(step);
    LoadScaledPalette(kFadeSteps);
}

void FadeOutPalette() {
    for (int step = kFadeSteps - 1; step >= 0; --step) LoadScaledPalette(step);
    BlackOutUpperColours();
}

