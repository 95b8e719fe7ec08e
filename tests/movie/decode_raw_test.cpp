/*
 * Feeds DecodeRaw whole, odd-width and short frames and compares the window with the bytes, which
 * lie row after row without a header or coding.
 */
#include <numeric>
#include <vector>

#include "movie/frame_decoders.h"
#include "tests/support/screen_fixture.h"

namespace {

using DecodeRawTest = ScreenFixture;

TEST_F(DecodeRawTest, CopiesRowsIntoTheWindow) {
    SetWindow(56, 8, 208, 160);
    std::vector<uint8_t> frame(208 * 160);
    // The values wrap at 256 and 208 is no multiple of that, so neighbouring rows differ and a
    // misplaced one shows.
    std::iota(frame.begin(), frame.end(), uint8_t(0));
    DecodeRaw(frame.data(), uint32_t(frame.size()));
    EXPECT_EQ(Window(), frame);
    EXPECT_TRUE(GuardIntact());
}

TEST_F(DecodeRawTest, OddWidthLosesTheLastPixelOfEachRowOnly) {
    SetWindow(3, 1, 5, 3, 0x11);
    const std::vector<uint8_t> frame = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    DecodeRaw(frame.data(), uint32_t(frame.size()));
    // Byte 5 is passed over, not drawn: row 1 starts with 6.
    const std::vector<uint8_t> expected = {1, 2, 3, 4, 0x11, 6, 7, 8, 9, 0x11,
                                           11, 12, 13, 14, 0x11};
    EXPECT_EQ(Window(), expected);
    EXPECT_TRUE(GuardIntact());
}

TEST_F(DecodeRawTest, ShortChunkFillsAsFarAsItsBytesReach) {
    SetWindow(0, 0, 4, 3, 0x11);
    const std::vector<uint8_t> frame = {1, 2, 3, 4, 5, 6};
    DecodeRaw(frame.data(), uint32_t(frame.size()));
    const std::vector<uint8_t> expected = {1, 2, 3, 4, 5, 6, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11};
    EXPECT_EQ(Window(), expected);
    EXPECT_TRUE(GuardIntact());
}

}  // namespace
