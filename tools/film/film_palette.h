// The palette of a film and each frame's indexes in it. The choice is made from every frame
// (a first pass), then each frame is mapped (a second pass), so that no more than one frame
// is held at a time.
//
// By default the film leaves palette entries 0 to 127 to the game's own pictures: 0 to 15
// are the text colours (0 also the movie window's fill), 16 to 127 the background, the
// counters, the score, the gun cursor and bullet holes (the printer-port gun also looks for
// its flash colour among 16 to 125). The film's colours take entries 128 to 255, which the
// run-length layouts write as literal pixels, so that they carry any picture.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "tools/film/film_frames.h"

enum class PaletteChoice {
    kGame,     // the film's colours in entries 128 to 255 only, in a partial palette chunk
    kFull,     // any of the 256 entries, in a full palette chunk
    kPartial,  // any entries, in a partial palette chunk of the ones used
};

constexpr int kFirstFilmEntry = 128;

struct FilmPalette {
    Bytes colours = Bytes(768, 0);  // all 256 entries, 8-bit red, green, blue
    uint16_t first = 0;             // the entries the palette chunk sets
    uint16_t count = 0;
    bool fullChunk = false;
};

class PaletteChooser {
public:
    // `literalsOnly`: every reduced colour in the entries from 128 up, for the run-length
    // layouts, which can write a lone pixel only there.
    PaletteChooser(PaletteChoice choice, bool literalsOnly, int width, int height);
    ~PaletteChooser();
    PaletteChooser(const PaletteChooser&) = delete;
    PaletteChooser& operator=(const PaletteChooser&) = delete;

    // First pass: every frame, in order.
    void Add(const FilmFrame& frame);
    // Between the passes. Indexed frames that all share one palette keep their indexes
    // (under kGame only when they use entries from 128 up alone); any others are reduced
    // to the colours the choice leaves them. Throws std::runtime_error when there were no
    // frames or the colour reduction fails.
    const FilmPalette& Choose();
    // Second pass: the frame's indexes in the chosen palette.
    Bytes Map(const FilmFrame& frame);
    // True when the frames keep their own indexes.
    bool keepsIndexes() const { return keepIndexes_; }

private:
    struct Quantizer;
    // The reduced colour nearest to 0xBBGGRR; no dithering, so that film compresses better
    // and frames stay steadier.
    uint8_t Nearest(uint32_t rgb);

    PaletteChoice choice_;
    int width_, height_;
    size_t frames_ = 0;
    bool allIndexed_ = true;
    Bytes sharedPalette_;
    int lowestIndex_ = 255;
    int highestIndex_ = 0;
    bool keepIndexes_ = false;
    FilmPalette palette_;
    int reducedColours_ = 0;  // in the entries from 255 down
    std::unordered_map<uint32_t, uint8_t> nearest_;
    std::unique_ptr<Quantizer> quantizer_;
};
