/*
 * Paints palette indexes into a Canvas's pixel array. Frame and Text draw through Fill, and Label
 * through Text, so Fill's clipping lets shapes and letters hang over the edges.
 */
#include "tools/demo/canvas.h"

#include <algorithm>
#include <cstring>

#include "machine/bios/vga_font.h"

std::vector<uint8_t> SamplePalette() {
    static const uint8_t kColours[][3] = {
        {0, 0, 0},       {252, 252, 252}, {220, 30, 30},   {120, 10, 10},  {120, 180, 240},
        {220, 190, 120}, {120, 70, 30},   {40, 140, 40},   {250, 220, 40}, {150, 150, 150},
        {70, 70, 70},    {40, 60, 200},   {240, 180, 140}, {20, 20, 60},   {240, 130, 20},
        {20, 80, 30},
    };
    // Entries not set below stay black. In the first 16, bits 2, 1 and 0 switch red, green and
    // blue, and bit 3 brightens all three: entry 12 becomes 250, 80, 80. The rows of kColours
    // follow the order of the Colour enum from kBlack on.
    std::vector<uint8_t> palette(768, 0);
    // The text colours below 16 as the VGA has them, roughly.
    for (int i = 1; i < 16; ++i)
        for (int c = 0; c < 3; ++c)
            palette[i * 3 + c] = uint8_t(((i >> (2 - c)) & 1) * 170 + (i & 8 ? 80 : 0));
    for (int i = 0; i < kColourEnd - kBlack; ++i)
        std::memcpy(&palette[(kBlack + i) * 3], kColours[i], 3);
    return palette;
}

// A box wholly beside the picture, or with its corners swapped, ends up with x1 above x2 or no
// rows and paints nothing.
void Canvas::Fill(int x1, int y1, int x2, int y2, uint8_t colour) {
    x1 = std::max(x1, 0);
    x2 = std::min(x2, width - 1);
    for (int y = std::max(y1, 0); y <= std::min(y2, height - 1); ++y)
        if (x1 <= x2) std::fill_n(&pixels[size_t(y) * width + x1], x2 - x1 + 1, colour);
}

void Canvas::Frame(int x1, int y1, int x2, int y2, uint8_t colour) {
    Fill(x1, y1, x2, y1, colour);
    Fill(x1, y2, x2, y2, colour);
    Fill(x1, y1, x1, y2, colour);
    Fill(x2, y1, x2, y2, colour);
}

// Each character has 8 bytes, top row first, with the leftmost pixel in the high bit. Clear bits
// leave the background showing.
void Canvas::Text(int x, int y, const char* text, uint8_t colour) {
    const machine::Font8x8& font = machine::BiosFont8x8();
    for (; *text; ++text, x += 8)
        for (int row = 0; row < 8; ++row)
            for (int bit = 0; bit < 8; ++bit)
                if (font[uint8_t(*text) * 8 + row] & (0x80 >> bit))
                    Fill(x + bit, y + row, x + bit, y + row, colour);
}

void Canvas::Label(int centreX, int y, const std::string& text, uint8_t colour) {
    size_t start = 0;
    for (;;) {
        size_t bar = text.find('|', start);
        std::string line = text.substr(start, bar == std::string::npos ? bar : bar - start);
        // Half of an 8-pixel character is 4, so "AB" centred on 50 starts at 42.
        Text(centreX - int(line.size()) * 4, y, line.c_str(), colour);
        if (bar == std::string::npos) return;
        start = bar + 1;
        y += 9;
    }
}

int Canvas::LabelWidth(const std::string& text) {
    int widest = 0;
    for (size_t start = 0, bar; start <= text.size(); start = bar + 1) {
        // Clamping to the text's size makes the last line end the loop.
        bar = std::min(text.find('|', start), text.size());
        widest = std::max(widest, int(bar - start) * 8);
    }
    return widest;
}

// Needs a scale of at least 1; at 2, columns 0 and 1 both read source column 0.
Canvas Canvas::Enlarged(int scale) const {
    Canvas big(width * scale, height * scale, 0);
    for (int y = 0; y < big.height; ++y) {
        const uint8_t* from = &pixels[size_t(y / scale) * width];
        uint8_t* to = &big.pixels[size_t(y) * big.width];
        for (int x = 0; x < big.width; ++x) to[x] = from[x / scale];
    }
    return big;
}
