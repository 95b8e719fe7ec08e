// Pictures put into the palette part they are drawn with. The game owns the other entries
// (the text colours, the film's colours), so a picture's pixels must use the part alone.
#pragma once
#include <vector>

#include "tools/assets/asset_encoder.h"
#include "tools/assets/png_image.h"

struct PaletteRange {
    int first = 0;
    int count = 0;  // entries first to first + count - 1 of the pictures' palette
};

struct PartPictures {
    PalettePart palette;  // the part's colours; none when the range is empty
    std::vector<IndexedPicture> frames;
    // Indexed pixels that used entries outside the part (the pictures were reduced then).
    size_t outsidePixels = 0;
    bool reduced = false;  // the colours were chosen anew
    int colours = 0;       // the pictures' colours before a reduction
    int entries = 0;       // the part's entries they took
};

// Indexed pictures of one palette whose pixels (but `transparent`'s) all lie in the part
// keep their indexes and give the part its colours; with no part at all they are kept as
// they are. Any others are reduced, without dithering, to the part's entries (less
// `transparent` when it lies in the part); a pixel with alpha below half becomes
// `transparent` when there is one (-1: none). Throws std::invalid_argument when full-colour
// pictures have no part to go into.
PartPictures FitToPart(const std::vector<PngImage>& pictures, PaletteRange part, int transparent);
