// The asset loaders on a PC of their own: palette parts, frames, save buffers and the fades
// over the palette range the files gave.
#include "runner/asset_files.h"

#include <gtest/gtest.h>

#include <cstring>

#include "draw/screen.h"
#include "machine/hardware/vga.h"
#include "machine/libc/c_heap.h"
#include "machine/machine.h"
#include "machine/pc.h"
#include "runner/palette_fades.h"
#include "tests/support/asset_set.h"
#include "tests/support/engine_machine.h"

namespace {

using test_support::TempDir;

// A loaded animation is one block of frames behind an array of their starts.
void FreeAni(AniArray frames) {
    machine::Free(const_cast<uint8_t*>(frames[0]));
    machine::FreeRecord(frames);
}

class AssetFilesTest : public ::testing::Test {
protected:
    AssetFilesTest() : machine_(test_support::MachineOn(dir_)) {}
    void Write(const char* name, const Bytes& bytes) { WriteFileBytes(dir_.File(name), bytes); }
    // Reads the colour the video hardware holds, which can differ from paletteTable until a fade
    // has copied it over.
    machine::Rgb8 Dac(int index) const { return machine_.vga()->DacEntry(uint8_t(index)); }

    TempDir dir_;
    machine::Machine& machine_;
};

// The three frames use colours 50, 51 and 52. Asking for a frame past the last gives null, even
// far past it. With no palette in the file the range stays empty, shown by a low bound of 255
// above a high bound of 0.
TEST_F(AssetFilesTest, AnAnimationWithoutPaletteKeepsTheTableAndItsRange) {
    paletteTable[3 * 40] = 7;
    Write("hat.ani", test_support::BlockAni(3, 4, 2, 50));
    AniArray frames = LoadAni("hat.ani");
    ASSERT_NE(AniFrame(frames, 2), nullptr);
    EXPECT_EQ(AniFrame(frames, 3), nullptr);
    EXPECT_EQ(AniFrame(frames, 40), nullptr);
    EXPECT_EQ(AniFrame(frames, 0)[4], 50);  // the first run's first pixel
    EXPECT_EQ(AniFrame(frames, 2)[4], 52);
    EXPECT_EQ(paletteTable[3 * 40], 7);
    EXPECT_EQ(paletteLow, 255);
    EXPECT_EQ(paletteHigh, 0);
    FreeAni(frames);
}

// Eight-bit values lose their two low bits: 252, 128 and 4 become 63, 32 and 1. Colour 20 begins
// at byte 60, three bytes to a colour. The high bound is one past the last colour, hence 21, and
// the background then stretches the range to 16 up to 256.
TEST_F(AssetFilesTest, PaletteEntriesAreKeptAsSixBitsAndWidenTheFadedRange) {
    PalettePart low{20, {252, 128, 4}};
    Write("a.ani", EncodeAni(low, {test_support::Block(2, 2, 20)}, 0));
    FreeAni(LoadAni("a.ani"));
    EXPECT_EQ(paletteTable[60], 63);
    EXPECT_EQ(paletteTable[61], 32);
    EXPECT_EQ(paletteTable[62], 1);
    EXPECT_EQ(paletteLow, 20);
    EXPECT_EQ(paletteHigh, 21);

    Write("backgrnd.vga",
          EncodeBackground(test_support::GreyRamp(), test_support::Block(320, 200, 9)));
    LoadBackground("backgrnd.vga");
    EXPECT_EQ(paletteLow, 16);
    EXPECT_EQ(paletteHigh, 256);
    EXPECT_EQ(machine::HostPtr(machine::FarPtr{kScreenSegment, 0})[199 * 320 + 319], 9);
}

// Fading in copies the loaded range to the hardware, so grey 100 arrives as 100 / 4 = 25. Colour 3
// lies below the range, which starts at 16, and must survive both fades.
TEST_F(AssetFilesTest, FadesBringTheRangeInAndTakeEveryUpperColourOut) {
    Write("backgrnd.vga", EncodeBackground(test_support::GreyRamp(), test_support::Block(4, 4, 9)));
    LoadBackground("backgrnd.vga");
    machine_.vga()->SetDacEntry(3, {1, 2, 3});
    FadeInPalette();
    EXPECT_EQ(Dac(255), (machine::Rgb8{63, 63, 63}));
    EXPECT_EQ(Dac(100), (machine::Rgb8{25, 25, 25}));
    EXPECT_EQ(Dac(3), (machine::Rgb8{1, 2, 3}));  // the text colours are no part of it
    FadeOutPalette();
    EXPECT_EQ(Dac(255), (machine::Rgb8{0, 0, 0}));
    EXPECT_EQ(Dac(16), (machine::Rgb8{0, 0, 0}));
    EXPECT_EQ(Dac(3), (machine::Rgb8{1, 2, 3}));
}

// The wider frame decides: two rows of 10 pixels with 4 bytes each besides, plus 8, make 36 bytes.
// The 3 by 3 frame needs only 29 although it has more rows.
TEST_F(AssetFilesTest, SaveBufferFitsTheLargestFrame) {
    Write("knife.ani",
          EncodeAni({}, {test_support::Block(3, 3, 70), test_support::Block(10, 2, 71)}, 0));
    AniArray frames = LoadAni("knife.ani");
    uint32_t size = 0;
    uint8_t* buffer = SaveForAni(frames, &size);
    EXPECT_EQ(size, 2u * (10 + 4) + 4 + 4);
    machine::Free(buffer);
    FreeAni(frames);
}

// The length comes back through the pointer, and the caller owns the samples and frees them.
TEST_F(AssetFilesTest, SoundsLoadWhole) {
    Write("blow.8b", Bytes{1, 2, 3, 4, 5});
    uint16_t length = 0;
    uint8_t* samples = LoadSound("blow.8b", &length);
    ASSERT_EQ(length, 5);
    EXPECT_EQ(samples[4], 5);
    machine::Free(samples);
}

}  // namespace
