// A picture of palette indexes to draw the sample games' films and assets on: filled and
// outlined boxes and text in the 8 x 8 font.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assets/asset_encoder.h"

// The sample games' palette: entries 16 and up; 0 stays transparent in the pictures.
enum Colour : uint8_t {
    kClear = 0,
    kBlack = 16,
    kWhite,
    kRed,
    kDarkRed,
    kSky,
    kSand,
    kBrown,
    kGreen,
    kYellow,
    kGrey,
    kDarkGrey,
    kBlue,
    kSkin,
    kNight,
    kOrange,
    kDarkGreen,
    kColourEnd,
};

// 3 bytes an entry for all 256 entries, 8-bit.
std::vector<uint8_t> SamplePalette();

struct Canvas {
    int width, height;
    std::vector<uint8_t> pixels;
    Canvas(int w, int h, uint8_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    // Corners included, clipped to the picture.
    void Fill(int x1, int y1, int x2, int y2, uint8_t colour);
    void Frame(int x1, int y1, int x2, int y2, uint8_t colour);
    void Text(int x, int y, const char* text, uint8_t colour);
    // Centred on x; each "|" starts a line 9 rows further down.
    void Label(int centreX, int y, const std::string& text, uint8_t colour);
    // The pixels that Label's longest line takes.
    static int LabelWidth(const std::string& text);
    // Every pixel drawn as a square of `scale` x `scale`.
    Canvas Enlarged(int scale) const;
    IndexedPicture Picture() const { return {width, height, pixels}; }
};
