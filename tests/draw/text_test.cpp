#include "draw/text.h"

#include <gtest/gtest.h>

#include <cstring>

#include "draw/frame_rect.h"
#include "draw/screen.h"
#include "draw/video_mode.h"
#include "machine/bios/bios.h"
#include "machine/machine.h"
#include "machine/pc.h"

namespace {

constexpr machine::FarPtr kFontAt{0x9000, 0x0000};

// A video BIOS that keeps the mode asked for and answers the font query with a font where
// every character is a hollow box: full top and bottom rows, edges in between.
class TextTest : public ::testing::Test {
protected:
    TextTest() : machine_({machine::TimeMode::kManual}) {
        uint8_t* font = machine::HostPtr(kFontAt);
        for (int c = 0; c < 256; ++c) {
            uint8_t* glyph = font + c * 8;
            glyph[0] = glyph[7] = 0xFF;
            for (int row = 1; row < 7; ++row) glyph[row] = 0x81;
        }
        machine_.bios().SetVideoService([this](machine::Regs& r) {
            if (r.ah() == 0x00) modeRequested_ = r.al();
            if (r.ax == 0x1130 && r.bh() == 1) {
                r.es = kFontAt.seg;
                r.bp = kFontAt.off;
            }
        });
        screen_ = machine::HostPtr(machine::FarPtr{kScreenSegment, 0});
        std::memset(screen_, 9, 0x10000);
    }
    uint8_t Pixel(int x, int y) const { return screen_[y * 320 + x]; }

    machine::Machine machine_;
    uint8_t* screen_;
    int modeRequested_ = -1;
};

TEST_F(TextTest, ModeSwitchPassesTheKeepMemoryBitAndFetchesTheFont) {
    SetVideoMode(0x13, 1);
    EXPECT_EQ(modeRequested_, 0x93);
    EXPECT_EQ(fontPointer, kFontAt);
    SetVideoMode(3, 0);
    EXPECT_EQ(modeRequested_, 3);
}

TEST_F(TextTest, NegativeBackgroundDrawsOnlyTheCharactersBits) {
    FetchFont();
    DrawChar(16, 8, 15, 'A', -1, kScreenSegment);
    EXPECT_EQ(Pixel(16, 8), 15);
    EXPECT_EQ(Pixel(23, 12), 15);
    EXPECT_EQ(Pixel(18, 10), 9);  // inside the box: left as it was
    DrawChar(40, 8, 15, 'A', 0, kScreenSegment);
    EXPECT_EQ(Pixel(42, 10), 0);
    EXPECT_EQ(Pixel(48, 10), 9);  // the cell is 8 wide
}

TEST_F(TextTest, TextAdvancesEightPixelsACharacterAndClipsAtTheEdges) {
    FetchFont();
    DrawText(300, 196, 15, "ABCD", 0, kScreenSegment);
    EXPECT_EQ(Pixel(300, 196), 15);
    EXPECT_EQ(Pixel(308, 196), 15);
    EXPECT_EQ(Pixel(319, 199), 0);
    // Nothing wrapped to the next row's start, nothing past the picture.
    EXPECT_EQ(Pixel(0, 197), 9);
    for (int i = kScreenBytes; i < 0x10000; ++i) ASSERT_EQ(screen_[i], 9);
}

struct RectCase {
    int16_t x0, y0, x1, y1;
    const char* rows;  // the 5 x 5 corner of the screen, 1 = outline colour
    friend void PrintTo(const RectCase& c, std::ostream* os) {
        *os << "(" << c.x0 << ", " << c.y0 << ")-(" << c.x1 << ", " << c.y1 << ")";
    }
};

class FrameRectShapes : public TextTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(FrameRectShapes, OutlinesExactlyTheRectanglesBorder) {
    const RectCase& c = GetParam();
    FrameRect(c.x0, c.y0, c.x1, c.y1, 1, kScreenSegment);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(Pixel(x, y) == 1, c.rows[y * 5 + x] == '1') << x << "," << y;
    for (int i = kScreenBytes; i < 0x10000; ++i) ASSERT_EQ(screen_[i], 9);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FrameRectShapes,
                         ::testing::Values(RectCase{0, 0, 4, 4, "1111010010100101111000000"},
                                           RectCase{1, 0, 2, 4, "0100001000010000100000000"},
                                           RectCase{0, 1, 5, 3, "0000011111111110000000000"},
                                           RectCase{-2, -2, 3, 3, "0010000100111000000000000"},
                                           // No width: the columns x0 and x0 - 1.
                                           RectCase{3, 3, 3, 9, "0000000000000000000000110"},
                                           // No height: the rows y0 and y0 - 1.
                                           RectCase{1, 2, 4, 2, "0000001110011100000000000"}));

TEST_F(TextTest, RectangleOfNoWidthOrHeightDrawsItsTwoSidesClippedToThePicture) {
    const struct {
        int16_t x0, y0, x1, y1;
        int pixels;
        int16_t sideX, sideY;  // a pixel of the second side
    } kCases[] = {
        {100, 91, 100, 129, 72, 99, 100},  // a zone drawn as a line: rows 92..127 twice
        {50, 60, 90, 60, 80, 70, 59},
        {0, 5, 0, 20, 13, 0, 6},    // the column left of the picture is not drawn
        {10, 0, 20, 0, 10, 15, 0},  // nor the row above it
    };
    for (const auto& c : kCases) {
        std::memset(screen_, 9, 0x10000);
        FrameRect(c.x0, c.y0, c.x1, c.y1, 1, kScreenSegment);
        int drawn = 0;
        for (int i = 0; i < 0x10000; ++i) {
            if (screen_[i] == 9) continue;
            ASSERT_LT(i, kScreenBytes) << c.x0 << "," << c.y0;
            ++drawn;
        }
        EXPECT_EQ(drawn, c.pixels) << c.x0 << "," << c.y0;
        EXPECT_EQ(Pixel(c.sideX, c.sideY), 1) << c.x0 << "," << c.y0;
    }
}

TEST_F(TextTest, RectangleOffTheBottomRightWritesOnlyThePicture) {
    FrameRect(310, 190, 400, 260, 1, kScreenSegment);
    EXPECT_EQ(Pixel(319, 190), 1);
    EXPECT_EQ(Pixel(310, 199), 1);
    EXPECT_EQ(Pixel(0, 191), 9);
    for (int i = kScreenBytes; i < 0x10000; ++i) ASSERT_EQ(screen_[i], 9);
}

}  // namespace
