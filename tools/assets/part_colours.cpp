/*
 * Decides whether pictures can keep their indexes or need new colours, and builds the palette part
 * and frames either way. FitToPart first looks for pixels outside the part; if a new choice is
 * needed, it counts the drawn colours of all pictures together, has ChooseColours pick the part's
 * colours, and maps pixels to them through Nearest. Colours travel between these steps as one
 * number with red in the low byte, then green and blue.
 */
#include "tools/assets/part_colours.h"

#include <climits>
#include <stdexcept>
#include <unordered_map>

#include "tools/colour_quantizer.h"

namespace {

constexpr uint8_t kOpaqueFrom = 128;  // alpha from which a pixel is drawn

// Red 255, green 128, blue 0 gives 0080FFh. An index past the end of a short palette reads as
// black.
uint32_t ColourAt(const PngImage& picture, size_t pixel) {
    if (picture.indexed) {
        size_t at = size_t(picture.pixels[pixel]) * 3;
        auto part = [&](size_t c) { return at + c < picture.palette.size() ? picture.palette[at + c] : 0; };
        return uint32_t(part(0)) | uint32_t(part(1)) << 8 | uint32_t(part(2)) << 16;
    }
    const uint8_t* p = &picture.pixels[pixel * 4];
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
}

// An indexed picture is judged by index and its alpha plays no part; a full-colour one by alpha,
// where 127 is left out and 128 is drawn.
bool Transparent(const PngImage& picture, size_t pixel, int transparent) {
    if (picture.indexed) return picture.pixels[pixel] == transparent;
    return transparent >= 0 && picture.pixels[pixel * 4 + 3] < kOpaqueFrom;
}

size_t PixelCount(const PngImage& picture) { return size_t(picture.width) * picture.height; }

// The colours chosen for the entries, by libimagequant when there are more than entries.
std::vector<uint32_t> ChooseColours(const std::unordered_map<uint32_t, unsigned>& counts,
                                    size_t entries) {
    std::vector<uint32_t> chosen;
    // Few enough colours are taken exactly, in the map's order, so which entry a colour gets is
    // not to be relied on.
    if (counts.size() <= entries) {
        for (const auto& [rgb, count] : counts) chosen.push_back(rgb);
        return chosen;
    }
    ColourQuantizer q;
    if (!q.attr || liq_set_max_colors(q.attr, int(entries)) != LIQ_OK ||
        !(q.histogram = liq_histogram_create(q.attr)))
        throw std::runtime_error("colour reduction failed");
    std::vector<liq_histogram_entry> histogram;
    // Colours weigh by how many pixels use them. Alpha is fixed at 255 because transparent pixels
    // were left out of the counts.
    for (const auto& [rgb, count] : counts)
        histogram.push_back({{uint8_t(rgb), uint8_t(rgb >> 8), uint8_t(rgb >> 16), 255}, count});
    if (liq_histogram_add_colors(q.histogram, q.attr, histogram.data(), int(histogram.size()), 0) !=
            LIQ_OK ||
        liq_histogram_quantize(q.histogram, q.attr, &q.result) != LIQ_OK)
        throw std::runtime_error("colour reduction failed");
    const liq_palette* palette = liq_get_palette(q.result);
    for (unsigned i = 0; i < palette->count; ++i)
        chosen.push_back(uint32_t(palette->entries[i].r) | uint32_t(palette->entries[i].g) << 8 |
                         uint32_t(palette->entries[i].b) << 16);
    return chosen;
}

// Gives a position in `colours`, not a palette entry, by the smallest squared distance; a tie goes
// to the earlier one. A colour that was taken exactly finds itself at distance 0.
int Nearest(uint32_t rgb, const std::vector<uint32_t>& colours) {
    int best = 0, bestDistance = INT_MAX;
    for (size_t i = 0; i < colours.size(); ++i) {
        int dr = int(rgb & 0xFF) - int(colours[i] & 0xFF);
        int dg = int(rgb >> 8 & 0xFF) - int(colours[i] >> 8 & 0xFF);
        int db = int(rgb >> 16 & 0xFF) - int(colours[i] >> 16 & 0xFF);
        int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = int(i);
        }
    }
    return best;
}

}  // namespace

PartPictures FitToPart(const std::vector<PngImage>& pictures, PaletteRange part, int transparent) {
    PartPictures fitted;
    const int last = part.first + part.count - 1;
    bool keep = !pictures.empty();
    for (const PngImage& picture : pictures) {
        keep = keep && picture.indexed && picture.palette == pictures[0].palette;
        if (!picture.indexed || part.count == 0) continue;
        // Counting goes on after `keep` has turned false, so that the warning gives the total.
        // Transparent pixels may lie outside the part, since they are not drawn.
        for (uint8_t index : picture.pixels)
            if (index != transparent && (index < part.first || index > last))
                ++fitted.outsidePixels;
    }
    keep = keep && fitted.outsidePixels == 0;
    if (!keep && part.count == 0)
        throw std::invalid_argument(
            "full-colour pictures need a palette part (--palette FIRST,COUNT), the entries "
            "their colours take");
    if (part.count > 0) fitted.palette = {uint8_t(part.first), std::vector<uint8_t>(size_t(part.count) * 3, 0)};
    if (keep) {
        for (const PngImage& picture : pictures)
            fitted.frames.push_back({picture.width, picture.height, picture.pixels});
        const std::vector<uint8_t>& source = pictures[0].palette;
        // With the part starting at entry 16, its first byte comes from byte 48 of the source.
        // Entries the source palette lacks become black.
        for (size_t i = 0; i < fitted.palette.rgb.size(); ++i) {
            size_t at = size_t(part.first) * 3 + i;
            fitted.palette.rgb[i] = at < source.size() ? source[at] : 0;
        }
        return fitted;
    }

    // The entries the colours may take: the part's, but the transparent one.
    std::vector<int> entries;
    // For a part of 10 to 13 with 12 transparent the entries are 10, 11 and 13, so the third
    // colour goes to entry 13, at byte 9 of the part.
    for (int entry = part.first; entry <= last; ++entry)
        if (entry != transparent) entries.push_back(entry);
    if (entries.empty()) throw std::invalid_argument("the palette part leaves no entry for colours");
    // One count for all pictures, because the frames of an animation share a single palette part.
    std::unordered_map<uint32_t, unsigned> counts;
    for (const PngImage& picture : pictures)
        for (size_t i = 0; i < PixelCount(picture); ++i)
            if (!Transparent(picture, i, transparent)) ++counts[ColourAt(picture, i)];
    std::vector<uint32_t> colours = ChooseColours(counts, entries.size());
    // There are at most as many colours as entries; entries left over stay black from the fill
    // above.
    for (size_t i = 0; i < colours.size(); ++i) {
        uint8_t* rgb = &fitted.palette.rgb[size_t(entries[i] - part.first) * 3];
        rgb[0] = uint8_t(colours[i]);
        rgb[1] = uint8_t(colours[i] >> 8);
        rgb[2] = uint8_t(colours[i] >> 16);
    }
    // Remembers the entry found for a colour, so the search through all chosen colours runs once
    // per distinct colour, not per pixel.
    std::unordered_map<uint32_t, uint8_t> entryOf;
    for (const PngImage& picture : pictures) {
        IndexedPicture frame{picture.width, picture.height, std::vector<uint8_t>(PixelCount(picture))};
        for (size_t i = 0; i < PixelCount(picture); ++i) {
            if (Transparent(picture, i, transparent)) {
                // Marks the pixel for EncodeRunList to skip. Without a transparent index this is
                // not reached, so -1 is not narrowed to a byte here.
                frame.pixels[i] = uint8_t(transparent);
                continue;
            }
            uint32_t rgb = ColourAt(picture, i);
            auto known = entryOf.find(rgb);
            if (known == entryOf.end())
                known = entryOf.emplace(rgb, uint8_t(entries[size_t(Nearest(rgb, colours))])).first;
            frame.pixels[i] = known->second;
        }
        fitted.frames.push_back(std::move(frame));
    }
    // Set even when each colour kept its exact value, since the indexes may have changed;
    // comparing `colours` with `entries` tells whether any were merged.
    fitted.reduced = true;
    fitted.colours = int(counts.size());
    fitted.entries = int(colours.size());
    return fitted;
}
