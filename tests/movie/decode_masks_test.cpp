/*
 * Builds small mask chunks by hand, decodes them into a window filled with a known byte and
 * compares the pixels. Control bytes come in pairs: a non-zero count announces that many mask
 * bytes, starting at the column in the second byte, and a zero count skips as many rows as the
 * second byte says. Each set bit, highest first, takes one byte from the separate pixel stream, so
 * both streams must advance together. The wide and double layouts spread that byte over two
 * columns, the double one also over two rows.
 */
#include <vector>

#include "movie/decoder_table.h"
#include "movie/frame_decoders.h"
#include "tests/support/screen_fixture.h"

namespace {

using DecodeMasksTest = ScreenFixture;
// No pixel stream in these tests contains 17, so a byte that still reads kOld was not written.
constexpr uint8_t kOld = 0x11;

// Mask chunk data: the pixel stream's offset word, the control stream, the pixel stream.
std::vector<uint8_t> MaskChunk(const std::vector<uint8_t>& control,
                               const std::vector<uint8_t>& pixels) {
    // The word counts from the byte after itself, low byte first: 9 control bytes give 9, 0 and
    // pixels from byte 11.
    std::vector<uint8_t> data = {uint8_t(control.size()), uint8_t(control.size() >> 8)};
    data.insert(data.end(), control.begin(), control.end());
    data.insert(data.end(), pixels.begin(), pixels.end());
    return data;
}

TEST_F(DecodeMasksTest, SkipThenSpanWritesOnlyTheSetBits) {
    SetWindow(56, 8, 208, 6, kOld);
    // 0, 3 skips rows 0 to 2; 2, 10 puts two groups at column 10, where 0x81 hits columns 10 and
    // 17.
    const auto chunk = MaskChunk({0, 3, 2, 10, 0b10000001, 0b00000000, 1, 4, 0b11000000},
                                 {201, 202, 203, 204});
    DecodeMasks(chunk.data(), uint32_t(chunk.size()));
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 208; ++x) ASSERT_EQ(Pixel(x, row), kOld) << x << "," << row;
    for (int x = 0; x < 208; ++x) {
        const uint8_t expected = x == 10 ? 201 : x == 17 ? 202 : kOld;
        EXPECT_EQ(Pixel(x, 3), expected) << x;
    }
    // The next control word is row 4's.
    EXPECT_EQ(Pixel(4, 4), 203);
    EXPECT_EQ(Pixel(5, 4), 204);
    EXPECT_EQ(Pixel(6, 4), kOld);
    for (int x = 0; x < 208; ++x) EXPECT_EQ(Pixel(x, 5), kOld) << x;
    EXPECT_TRUE(GuardIntact());
}

TEST_F(DecodeMasksTest, BitSevenOfTheFirstControlByteAdds256) {
    SetWindow(0, 0, 320, 1, kOld);
    // 0x81 is one group with 256 added to its column: 256 + 4 = 260.
    const auto chunk = MaskChunk({0x81, 4, 0xFF}, {1, 2, 3, 4, 5, 6, 7, 8});
    DecodeMasks(chunk.data(), uint32_t(chunk.size()));
    EXPECT_EQ(Pixel(259, 0), kOld);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Pixel(260 + x, 0), 1 + x);
    EXPECT_EQ(Pixel(268, 0), kOld);
    EXPECT_TRUE(GuardIntact());
}

TEST_F(DecodeMasksTest, WideLayoutMakesEachBitTwoPixels) {
    SetWindow(0, 0, 40, 1, kOld);
    const auto chunk = MaskChunk({2, 4, 0b10100000, 0b00000001}, {7, 8, 9});
    DecodeMasksWide(chunk.data(), uint32_t(chunk.size()));
    std::vector<uint8_t> expected(40, kOld);
    expected[4] = expected[5] = 7;
    expected[8] = expected[9] = 8;
    // The second group starts 16 columns after column 4, so its lowest bit lands on 20 + 2 x 7 =
    // 34.
    expected[34] = expected[35] = 9;
    EXPECT_EQ(Window(), expected);
    EXPECT_TRUE(GuardIntact());
}

TEST_F(DecodeMasksTest, DoubleLayoutWritesTwoRowsAndCountsThem) {
    SetWindow(0, 0, 16, 5, kOld);
    // Row pair 0-1, a skip of one screen row, then rows 3-4.
    const auto chunk = MaskChunk({1, 0, 0b01000000, 0, 1, 1, 0, 0b00000001}, {7, 9});
    DecodeMasksDouble(chunk.data(), uint32_t(chunk.size()));
    std::vector<uint8_t> expected(16 * 5, kOld);
    for (int row : {0, 1}) expected[row * 16 + 2] = expected[row * 16 + 3] = 7;
    for (int row : {3, 4}) expected[row * 16 + 16 - 2] = expected[row * 16 + 16 - 1] = 9;
    EXPECT_EQ(Window(), expected);
    EXPECT_TRUE(GuardIntact());
}

TEST_F(DecodeMasksTest, SpanPastTheRightEdgeIsCutButKeepsTheStreamsInStep) {
    SetWindow(300, 0, 12, 2, kOld);
    // Row 0: three groups from column 2, the second cut at the edge, the third beyond it.
    // Row 1 must still get its own pixel.
    const auto chunk = MaskChunk({3, 2, 0x80, 0xFF, 0xFF, 1, 0, 0x80}, [] {
        std::vector<uint8_t> pixels = {50};
        for (int i = 0; i < 16; ++i) pixels.push_back(uint8_t(60 + i));
        pixels.push_back(99);
        return pixels;
    }());
    DecodeMasks(chunk.data(), uint32_t(chunk.size()));
    std::vector<uint8_t> expected(24, kOld);
    expected[2] = 50;
    expected[10] = 60;
    expected[11] = 61;
    // Clipped bits still use up their bytes: 62 to 75 are consumed unseen, so row 1 gets 99.
    expected[12] = 99;
    EXPECT_EQ(Window(), expected);
    EXPECT_TRUE(GuardIntact());
}

TEST_F(DecodeMasksTest, GroupWithoutAllItsPixelBytesEndsTheFrame) {
    SetWindow(0, 0, 16, 1, kOld);
    // 0xE0 needs three bytes and only 3 and 4 are left, so none of that group is drawn.
    const auto chunk = MaskChunk({2, 0, 0xC0, 0xE0}, {1, 2, 3, 4});
    DecodeMasks(chunk.data(), uint32_t(chunk.size()));
    std::vector<uint8_t> expected(16, kOld);
    expected[0] = 1;
    expected[1] = 2;
    EXPECT_EQ(Window(), expected);
    EXPECT_TRUE(GuardIntact());
}

TEST_F(DecodeMasksTest, EmptyDecoderLeavesTheScreenUnchanged) {
    SetWindow(56, 8, 208, 160, kOld);
    ResetDecoders(19);
    const std::vector<uint8_t> data(208 * 160, 0x99);
    decoderTable[7](data.data(), uint32_t(data.size()));
    EXPECT_EQ(Window(), std::vector<uint8_t>(208 * 160, kOld));
    EXPECT_TRUE(GuardIntact());
}

}  // namespace
