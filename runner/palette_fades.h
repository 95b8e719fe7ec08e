// The fades of the asset palette: entries paletteLow to paletteHigh - 1 of paletteTable.
#pragma once

// From black to paletteTable in 64 steps.
void FadeInPalette();
// To black in 64 steps, then entries 16 to 255 black; run on the way out.
void FadeOutPalette();
// Entries 16 to 255 black at once (the text colours below stay).
void BlackOutUpperColours();
