/*
 * Swaps a film window on the emulated screen with a packed buffer, one that holds the rows with no
 * gap between them, and swaps it back. The fixture paints the whole video segment and sets the
 * global MovieWindow, which SwapWindow reads, so a test may alter that global before its call.
 */
#include "draw/swap_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "draw/screen.h"
#include "machine/machine.h"
#include "machine/pc.h"
#include "movie/movie_window.h"

namespace {

class SwapWindowTest : public ::testing::Test {
protected:
    SwapWindowTest() : machine_({machine::TimeMode::kManual}) {
        screen_ = machine::HostPtr(machine::FarPtr{kScreenSegment, 0});
        // 320 modulo 251 is 69, so neighbouring rows differ in every column and a copy from the
        // wrong row shows up.
        for (int i = 0; i < 0x10000; ++i) screen_[i] = uint8_t(i % 251);
        // 208 x 160 at column 56, row 8, as the first game places its film.
        uint32_t first = (uint32_t(kScreenSegment) << 4) + 8 * 320 + 56;
        // 8 * 320 + 56 is 2616, so the far pointer becomes kScreenSegment + 163 with offset 8. The
        // last number is 320 - 208, the gap between rows.
        MovieWindow = {uint16_t(first >> 4), uint16_t(first & 15), 208, 160, 320, 112};
    }
    std::vector<uint8_t> Screen() const { return {screen_, screen_ + 0x10000}; }

    machine::Machine machine_;
    uint8_t* screen_;
};

TEST_F(SwapWindowTest, ExchangesTheWindowWithThePackedBufferAndBackAgain) {
    std::vector<uint8_t> before = Screen();
    std::vector<uint8_t> buffer(208 * 160, 0xAB);
    ASSERT_EQ(SwapWindow(buffer.data(), buffer.size()), 0);
    EXPECT_EQ(screen_[8 * 320 + 56], 0xAB);
    EXPECT_EQ(screen_[167 * 320 + 263], 0xAB);
    EXPECT_EQ(screen_[8 * 320 + 55], before[8 * 320 + 55]);
    EXPECT_EQ(screen_[8 * 320 + 264], before[8 * 320 + 264]);
    EXPECT_EQ(buffer[208], before[9 * 320 + 56]);  // the second row follows the first
    ASSERT_EQ(SwapWindow(buffer.data(), buffer.size()), 0);
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(buffer, std::vector<uint8_t>(208 * 160, 0xAB));
}

TEST_F(SwapWindowTest, WindowTooBigForTheBufferOrThePictureIsRefused) {
    std::vector<uint8_t> before = Screen();
    std::vector<uint8_t> buffer(208 * 160 - 1, 0xAB);
    EXPECT_EQ(SwapWindow(buffer.data(), buffer.size()), -1);
    MovieWindow.height = 400;
    // Big enough for 400 rows, so only the picture's size can cause this refusal.
    std::vector<uint8_t> big(208 * 400, 0xAB);
    EXPECT_EQ(SwapWindow(big.data(), big.size()), -1);
    EXPECT_EQ(Screen(), before);
}

}  // namespace
