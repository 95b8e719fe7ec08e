/*
 * Checks the palette and flash routines on the emulated VGA: values go in through the DAC or the
 * screen, and composed frames show what a viewer would see. A frame composed beforehand serves as
 * the reference for a restored palette. The last test takes the card away to show that the retrace
 * waits still end.
 */
#include "draw/palette_registers.h"

#include "machine/hardware/vga.h"
#include "tests/support/gun_fixture.h"

using PaletteRegistersTest = GunTest;

TEST_F(PaletteRegistersTest, WhiteningAndRestoreLeaveTheDacExactlyAsBefore) {
    machine::Vga& vga = *machine_.vga();
    for (int i = 0; i < 256; ++i)
        vga.SetDacEntry(uint8_t(i), {uint8_t(i % 64), uint8_t((i * 7) % 64), uint8_t(63 - i % 64)});
    machine::VgaFrame before = vga.ComposeNow();

    SaveAndWhitenPalette();
    // A DAC component has six bits, so 63 is full brightness.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(vga.DacEntry(uint8_t(i)), (machine::Rgb8{63, 63, 63}));
    RestorePalette();
    EXPECT_EQ(vga.ComposeNow().dac, before.dac);
}

TEST_F(PaletteRegistersTest, BrightestColourTakesTheLowestOfTiesAndZeroWhenAllAreBlack) {
    machine::Vga& vga = *machine_.vga();
    for (int i = 0; i < 256; ++i) vga.SetDacEntry(uint8_t(i), {0, 0, 0});
    // No entry beats black, so the answer is 0, which lies outside the searched range 16 to 125.
    EXPECT_EQ(BrightestColour(16, 125), 0);
    vga.SetDacEntry(40, {10, 20, 30});
    vga.SetDacEntry(90, {30, 20, 10});
    vga.SetDacEntry(100, {1, 1, 1});
    // Entries 40 and 90 hold the same three values in reverse order and tie; the lower index wins.
    EXPECT_EQ(BrightestColour(16, 125), 40);
    vga.SetDacEntry(126, {63, 63, 63});  // outside the range
    EXPECT_EQ(BrightestColour(16, 125), 40);
}

TEST_F(PaletteRegistersTest, FlashShowsTheStripOnEveryLineAndFlashOffThePictureAgain) {
    FillScreen(3);
    FillFlashStrip(42);
    EXPECT_EQ(flashColour, 42);
    FlashOn();
    ASSERT_TRUE(WaitRetraceStart());  // the start address is taken at the retrace
    ASSERT_TRUE(WaitRetraceEnd());
    machine::VgaFrame shown = machine_.vga()->ComposeNow();
    for (uint8_t pixel : shown.pixels) ASSERT_EQ(pixel, 42);
    FlashOff();
    ASSERT_TRUE(WaitRetraceStart());
    shown = machine_.vga()->ComposeNow();
    for (uint8_t pixel : shown.pixels) ASSERT_EQ(pixel, 3);
}

class NoVgaTest : public GunTest {
protected:
    NoVgaTest() : GunTest([](machine::StandardPcConfig& c) { c.vga = false; }) {}
};

TEST_F(NoVgaTest, RetraceWaitsGiveUpWhenNoCardRetraces) {
    // The empty bus reads FFh: retrace seems to last for ever.
    machine::Nanoseconds start = Now();
    EXPECT_TRUE(WaitRetraceStart());
    EXPECT_FALSE(WaitRetraceEnd());
    // The bound covers both waits together.
    EXPECT_LT(Now() - start, 2 * machine::kSecond);
}
