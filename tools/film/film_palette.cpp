/*
 * Chooses one palette for a whole film and maps its frames to it in two passes. Add takes in every
 * frame, gathering both the evidence for keeping the original indexes and a colour histogram;
 * Choose then settles on one of the two, and Map applies that decision frame by frame. The order
 * matters: Map relies on keepIndexes_, palette_ and reducedColours_ as Choose leaves them. Reduced
 * colours fill the palette from entry 255 downwards, and the nearest-colour search covers just
 * that range.
 */
#include "tools/film/film_palette.h"

#include <omp.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "tools/colour_quantizer.h"

namespace {

constexpr int kEntries = 256;
// Entry 0 is left out of a reduced film: the run-length layouts cannot write it.
constexpr int kMostReducedColours = kEntries - 1;
constexpr size_t kMostRememberedColours = 1 << 20;

void Check(liq_error error, const char* what) {
    if (error != LIQ_OK) throw std::runtime_error(std::string("colour reduction failed: ") + what);
}

}  // namespace

// Named in the header only as an incomplete type, which keeps the quantizer library out of it. The
// destructor is therefore defined in this file, where the type is complete.
struct PaletteChooser::Quantizer : ColourQuantizer {};

PaletteChooser::PaletteChooser(PaletteChoice choice, bool literalsOnly, int width, int height)
    : choice_(choice), width_(width), height_(height), quantizer_(std::make_unique<Quantizer>()) {
    if (!quantizer_->attr) throw std::bad_alloc();
    // The quantizer's worker threads would spin between its short parallel steps and take
    // the processor from the decoding; one thread does the work sooner here.
    omp_set_num_threads(1);
    // 256 - 128 = 128 colours when they must stay in the upper half, otherwise 255.
    int colours = choice == PaletteChoice::kGame || literalsOnly ? kEntries - kFirstFilmEntry
                                                                 : kMostReducedColours;
    Check(liq_set_max_colors(quantizer_->attr, colours), "colour count");
    quantizer_->histogram = liq_histogram_create(quantizer_->attr);
    if (!quantizer_->histogram) throw std::bad_alloc();
}

PaletteChooser::~PaletteChooser() = default;

void PaletteChooser::Add(const FilmFrame& frame) {
    if (frames_ == 0) sharedPalette_ = frame.palette;
    ++frames_;
    // Once cleared this is never set again: one full-colour frame or one differing palette makes
    // the whole film go through reduction.
    if (!frame.indexed || frame.palette != sharedPalette_) allIndexed_ = false;
    if (allIndexed_) {
        auto [low, high] = std::minmax_element(frame.pixels.begin(), frame.pixels.end());
        lowestIndex_ = std::min<int>(lowestIndex_, *low);
        highestIndex_ = std::max<int>(highestIndex_, *high);
    }
    // The frame's colours counted here: the quantizer's own image pass spends its time
    // waiting on threads for pictures this small.
    const Bytes rgba = RgbaOf(frame);
    // Counted even while all frames are indexed, since a later frame may still force a reduction
    // that needs the earlier colours. The key holds red in the low byte and drops alpha: red 1,
    // green 2, blue 3 gives 0x030201.
    std::unordered_map<uint32_t, unsigned> counts;
    for (size_t i = 0; i < rgba.size(); i += 4)
        ++counts[uint32_t(rgba[i]) | uint32_t(rgba[i + 1]) << 8 | uint32_t(rgba[i + 2]) << 16];
    std::vector<liq_histogram_entry> entries;
    entries.reserve(counts.size());
    for (auto [rgb, count] : counts)
        entries.push_back({{uint8_t(rgb), uint8_t(rgb >> 8), uint8_t(rgb >> 16), 255}, count});
    Check(liq_histogram_add_colors(quantizer_->histogram, quantizer_->attr, entries.data(),
                                   int(entries.size()), 0),
          "histogram");
}

const FilmPalette& PaletteChooser::Choose() {
    if (frames_ == 0) throw std::runtime_error("no frames to encode");
    const int entries = int(std::min<size_t>(sharedPalette_.size() / 3, kEntries));
    // Every index used must lie inside the shared palette, and under kGame none may fall below
    // 128. The lower limit of 1 lets frames that use index 0 alone pass with an empty palette.
    keepIndexes_ = allIndexed_ && highestIndex_ < std::max(entries, 1) &&
                   (choice_ != PaletteChoice::kGame || lowestIndex_ >= kFirstFilmEntry);
    if (keepIndexes_) {
        std::copy(sharedPalette_.begin(), sharedPalette_.begin() + entries * 3,
                  palette_.colours.begin());
        palette_.first = choice_ == PaletteChoice::kGame ? kFirstFilmEntry : 0;
        // Cannot go below zero under kGame: the indexes are at least 128 and below `entries`, so
        // `entries` is above 128. A 200-entry palette gives first 128 and count 72.
        palette_.count = uint16_t(entries - palette_.first);
    } else {
        Check(liq_histogram_quantize(quantizer_->histogram, quantizer_->attr, &quantizer_->result),
              "quantization");
        // The colours go from entry 255 down, so that the first 128 need no escape in the
        // run-length layouts.
        const liq_palette* reduced = liq_get_palette(quantizer_->result);
        // 100 colours take entries 255 down to 156; the full 255 reach down to entry 1, leaving
        // entry 0 unused.
        for (unsigned i = 0; i < reduced->count; ++i) {
            uint8_t* entry = &palette_.colours[size_t(kEntries - 1 - i) * 3];
            entry[0] = reduced->entries[i].r;
            entry[1] = reduced->entries[i].g;
            entry[2] = reduced->entries[i].b;
        }
        reducedColours_ = int(reduced->count);
        // kGame sets its whole range even when fewer colours came back, the spare entries staying
        // black. kPartial sets just the ones used: 100 colours give first 156.
        palette_.count = uint16_t(choice_ == PaletteChoice::kGame ? kEntries - kFirstFilmEntry
                                                                  : reduced->count);
        palette_.first = uint16_t(kEntries - palette_.count);
    }
    palette_.fullChunk = choice_ == PaletteChoice::kFull;
    // Replaces the range worked out above, whichever branch set it, because a full chunk covers
    // all 256 entries.
    if (palette_.fullChunk) {
        palette_.first = 0;
        palette_.count = kEntries;
    }
    return palette_;
}

// Answers are remembered by colour, so the palette must be final before the first call.
uint8_t PaletteChooser::Nearest(uint32_t rgb) {
    auto known = nearest_.find(rgb);
    if (known != nearest_.end()) return known->second;
    // A film of any length meets a bounded number of colours at a time.
    if (nearest_.size() > kMostRememberedColours) nearest_.clear();
    const int r = int(rgb & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb >> 16 & 0xFF);
    int best = 0, bestDistance = INT32_MAX;
    // Only the entries filled by the reduction are searched, so the unused black ones are never
    // picked. On equal distances the lowest entry wins. The largest distance, 3 * 255 * 255 =
    // 195075, fits an int easily.
    for (int entry = kEntries - reducedColours_; entry < kEntries; ++entry) {
        const uint8_t* c = &palette_.colours[size_t(entry) * 3];
        int dr = r - c[0], dg = g - c[1], db = b - c[2];
        int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = entry;
        }
    }
    return nearest_[rgb] = uint8_t(best);
}

// Kept indexes pass through unchanged. Otherwise the frame must have the width and height given to
// the constructor, as that size sets how many pixels are read.
Bytes PaletteChooser::Map(const FilmFrame& frame) {
    if (keepIndexes_) return frame.pixels;
    const Bytes rgba = RgbaOf(frame);
    Bytes indexes(size_t(width_) * height_);
    for (size_t i = 0; i < indexes.size(); ++i)
        indexes[i] = Nearest(uint32_t(rgba[i * 4]) | uint32_t(rgba[i * 4 + 1]) << 8 |
                             uint32_t(rgba[i * 4 + 2]) << 16);
    return indexes;
}
