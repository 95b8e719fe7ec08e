/*
 * Decodes hand-made run codes into a window and checks its pixels. A byte from 128 up is a literal
 * pixel; a lower byte n starts a two-byte code that covers n + 2 pixels with the value that
 * follows, or skips them when that value is 0. Rows have no end mark: one is over when its width
 * is covered. The wide and double layouts stretch pixels to two columns, the double one also to
 * two rows.
 */
#include <vector>

#include "movie/frame_decoders.h"
#include "tests/support/screen_fixture.h"

namespace {

using DecodeRunsTest = ScreenFixture;
constexpr uint8_t kOld = 0x11;

TEST_F(DecodeRunsTest, SkipRunAndLiteralCodesOfOneRow) {
    SetWindow(10, 20, 132, 1, kOld);
    // 127 + 2 = 129 pixels are skipped, then come 0 + 2 = 2 of value 5 and the literal: 132 in
    // all, the window's width.
    const std::vector<uint8_t> codes = {127, 0, 0, 5, 200};
    DecodeRuns(codes.data(), uint32_t(codes.size()));
    for (int x = 0; x < 129; ++x) EXPECT_EQ(Pixel(x, 0), kOld) << x;
    EXPECT_EQ(Pixel(129, 0), 5);
    EXPECT_EQ(Pixel(130, 0), 5);
    EXPECT_EQ(Pixel(131, 0), 200);
    EXPECT_TRUE(GuardIntact());
}

TEST_F(DecodeRunsTest, RowsFollowEachOtherAtThePitch) {
    SetWindow(100, 50, 4, 2, kOld);
    const std::vector<uint8_t> codes = {130, 131, 0, 7, 2, 9};
    DecodeRuns(codes.data(), uint32_t(codes.size()));
    EXPECT_EQ(Window(), (std::vector<uint8_t>{130, 131, 7, 7, 9, 9, 9, 9}));
    EXPECT_TRUE(GuardIntact());
}

TEST_F(DecodeRunsTest, WideLayoutDoublesLiteralsAndRuns) {
    SetWindow(0, 0, 8, 1, kOld);
    // The skip covers 2 x 2 = 4 columns after the doubled literal, leaving the last two for the 6.
    const std::vector<uint8_t> codes = {200, 0, 0, 0, 6};
    DecodeRunsWide(codes.data(), uint32_t(codes.size()));
    EXPECT_EQ(Window(), (std::vector<uint8_t>{200, 200, kOld, kOld, kOld, kOld, 6, 6}));
    EXPECT_TRUE(GuardIntact());
}

TEST_F(DecodeRunsTest, DoubleLayoutOfHeight160DecodesEightyCodeRows) {
    SetWindow(56, 8, 2, 160, kOld);
    std::vector<uint8_t> codes;
    // One doubled literal fills the whole width, so each code row is a single byte.
    for (int row = 0; row < 80; ++row) codes.push_back(uint8_t(128 + row));
    codes.push_back(255);  // an 81st row's code, which must not be drawn
    DecodeRunsDouble(codes.data(), uint32_t(codes.size()));
    for (int row = 0; row < 160; ++row) {
        EXPECT_EQ(Pixel(0, row), 128 + row / 2) << row;
        EXPECT_EQ(Pixel(1, row), 128 + row / 2) << row;
    }
    EXPECT_TRUE(GuardIntact());
}

TEST_F(DecodeRunsTest, DoubleLayoutSkipsOnBothRows) {
    SetWindow(0, 0, 6, 2, kOld);
    const std::vector<uint8_t> codes = {0, 0, 150};
    DecodeRunsDouble(codes.data(), uint32_t(codes.size()));
    const std::vector<uint8_t> row = {kOld, kOld, kOld, kOld, 150, 150};
    std::vector<uint8_t> expected = row;
    expected.insert(expected.end(), row.begin(), row.end());
    EXPECT_EQ(Window(), expected);
    EXPECT_TRUE(GuardIntact());
}

// Codes that overshoot a row are cut at the row's end, and the next row starts with the
// next code, so one bad row does not shift the rest of the frame.
TEST_F(DecodeRunsTest, OvershootingRunIsCutAtTheRowEnd) {
    SetWindow(300, 0, 20, 2, kOld);
    // 102 pixels of 9 meet a 20-pixel row. The window ends at screen column 320, so an uncut run
    // would spill onto the next line.
    const std::vector<uint8_t> codes = {100, 9, 18, 3};
    DecodeRuns(codes.data(), uint32_t(codes.size()));
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(Pixel(x, 0), 9) << x;
        EXPECT_EQ(Pixel(x, 1), 3) << x;
    }
    EXPECT_TRUE(GuardIntact());
}

TEST_F(DecodeRunsTest, StreamThatRunsOutEndsTheFrame) {
    SetWindow(0, 0, 4, 2, kOld);
    const std::vector<uint8_t> codes = {2, 9, 140, 0};  // the last run has no value byte
    DecodeRuns(codes.data(), uint32_t(codes.size()));
    EXPECT_EQ(Window(), (std::vector<uint8_t>{9, 9, 9, 9, 140, kOld, kOld, kOld}));
    EXPECT_TRUE(GuardIntact());
}

}  // namespace
