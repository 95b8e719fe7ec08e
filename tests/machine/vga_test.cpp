/*
 * Checks the VGA from both sides: what a program reads back through ports, INT 10h and video
 * memory, and what the host gets as a picture. Most scan-out tests set mode 13h, fill memory with
 * a pattern, change registers and move to the next retrace, where a frame is composed and kept for
 * LastFrame. Time is moved by hand, apart from one test that polls on a fast-mode machine. The
 * order of register writes against the retrace matters, because a new start address takes effect
 * at a retrace and not at the write.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "machine/bios/bios.h"
#include "machine/bios/vga_bios.h"
#include "machine/bios/vga_font.h"
#include "machine/hardware/vga.h"
#include "machine/standard_pc.h"
#include "tests/machine/machine_fixture.h"

namespace machine::test {
namespace {

// A real-mode segment times 16 is its linear address.
constexpr uint32_t kVideoBase = uint32_t(kVideoSeg) << 4;
const FrameTiming& kFrame = kStandardPc.frame;

class VgaTest : public ::testing::Test {
protected:
    void SetUp() override {
        m = MakeMachine();
        vga = &InstallVga(*m);
    }
    // Returns the registers as the handler left them, so callers read the service's results from
    // the copy.
    Regs Int10(uint16_t ax, uint16_t bx = 0) {
        Regs r;
        r.ax = ax;
        r.bx = bx;
        m->SoftwareInterrupt(0x10, r);
        return r;
    }
    // Leaves the index register on this index; a later write to 3D5h goes there unless the index
    // is set again.
    uint8_t CrtcRead(uint8_t index) {
        m->Out(0x3D4, index);
        return m->In(0x3D5);
    }
    uint8_t SequencerRead(uint8_t index) {
        m->Out(0x3C4, index);
        return m->In(0x3C5);
    }
    // Fills the 64 KB of video memory with a pattern that differs at every offset of a row.
    void FillPattern() {
        // Neighbouring bytes differ by 7, or by 8 across a 256-byte boundary. Offset 1234 holds
        // 8638 + 4 = 8642, which is C2h in a byte.
        for (uint32_t i = 0; i < Vga::kVideoMemoryBytes; ++i)
            m->mem().Write8(kVideoBase + i, uint8_t(i * 7 + (i >> 8)));
    }
    // Reads memory as it is now, so expectations follow later writes. The mask wraps offsets at 64
    // KB, as scan-out does: 10040h reads 0040h.
    uint8_t VideoByte(uint32_t offset) { return m->mem().Read8(kVideoBase + (offset & 0xFFFF)); }
    // Retraces start at multiples of the period, and this goes strictly forward: from 2.5 periods
    // to 3, and from exactly 3 to 4. Reaching that time is what composes the new LastFrame.
    void NextRetrace() {
        m->AdvanceTo((m->Now() / kFrame.retracePeriod + 1) * kFrame.retracePeriod);
    }

    std::unique_ptr<Machine> m;
    // Borrowed from InstallVga; the fixture does not delete it.
    Vga* vga = nullptr;
};

// --- DAC -------------------------------------------------------------------------------------

TEST_F(VgaTest, DacTakesRedGreenBlueInTurnWithSixBitValuesAndAdvancesTheIndex) {
    m->Out(0x3C8, 254);
    // Nine writes fill three entries. Only the low six bits count: 44h is stored as 04h, 85h as
    // 05h, FFh as 3Fh.
    for (uint8_t v : {1, 2, 3, 0x44, 0x85, 0xFF, 7, 8, 9}) m->Out(0x3C9, v);
    EXPECT_EQ(m->In(0x3C8), 1);  // 254, 255, then on to 0 and past it
    EXPECT_EQ(vga->DacEntry(254), (Rgb8{1, 2, 3}));
    EXPECT_EQ(vga->DacEntry(255), (Rgb8{0x04, 0x05, 0x3F}));
    EXPECT_EQ(vga->DacEntry(0), (Rgb8{7, 8, 9}));

    // The read index wraps like the write index: after entry 255 come the bytes of entry 0.
    m->Out(0x3C7, 255);
    EXPECT_EQ(m->In(0x3C7), 0x03);  // reading
    std::vector<uint8_t> read;
    for (int i = 0; i < 6; ++i) read.push_back(m->In(0x3C9));
    EXPECT_EQ(read, (std::vector<uint8_t>{0x04, 0x05, 0x3F, 7, 8, 9}));
}

TEST_F(VgaTest, DacEntryIsStoredOnlyOnceItsBlueIsWritten) {
    Rgb8 before = vga->DacEntry(10);
    m->Out(0x3C8, 10);
    m->Out(0x3C9, 33);
    m->Out(0x3C9, 34);
    EXPECT_EQ(vga->DacEntry(10), before);
    m->Out(0x3C8, 11);  // a new index drops the half-written entry
    // 35 must become the red of entry 11. Had the count of components survived the new index, it
    // would have been taken as the missing blue.
    m->Out(0x3C9, 35);
    EXPECT_EQ(vga->DacEntry(10), before);
}

TEST_F(VgaTest, SavingAndRestoringTheWholeDacThroughThePortsIsExact) {
    Int10(0x0013);
    std::vector<uint8_t> saved;
    m->Out(0x3C7, 0);
    // 256 entries of three bytes; the index moves on by itself, so it is set once.
    for (int i = 0; i < 768; ++i) saved.push_back(m->In(0x3C9));
    m->Out(0x3C8, 0);
    for (int i = 0; i < 768; ++i) m->Out(0x3C9, 63);
    // Shows that the palette really was overwritten, so the comparison below can't pass on
    // untouched entries.
    EXPECT_EQ(vga->DacEntry(0), (Rgb8{63, 63, 63}));
    m->Out(0x3C8, 0);
    for (uint8_t v : saved) m->Out(0x3C9, v);
    for (int i = 0; i < 256; ++i) {
        Rgb8 e = vga->DacEntry(uint8_t(i));
        EXPECT_EQ(e, (Rgb8{saved[i * 3], saved[i * 3 + 1], saved[i * 3 + 2]})) << i;
    }
}

// --- Timing ----------------------------------------------------------------------------------

TEST_F(VgaTest, InputStatusShowsRetraceAndDisplayOffWhereTheBeamIs) {
    struct Case {
        int line, dot;
        uint8_t status;
    };
    const Case cases[] = {
        {0, 0, 0x00},     {0, 639, 0x00},   {0, 640, 0x01},   {199, 799, 0x01},
        {399, 639, 0x00}, {400, 0, 0x01},   {411, 799, 0x01}, {412, 0, 0x09},
        {413, 799, 0x09}, {414, 0, 0x01},   {448, 799, 0x01},
    };
    for (const Case& c : cases) {
        m->AdvanceTo(kFrame.NextBeamTime(c.line, c.dot, m->Now()));
        EXPECT_EQ(m->In(0x3DA) & 0x09, c.status) << c.line << "," << c.dot;
    }
}

TEST_F(VgaTest, BeamPositionAndItsTimeAgree) {
    const BeamPosition positions[] = {{0, 0}, {0, 1}, {1, 0}, {100, 320}, {411, 799},
                                      {412, 0}, {448, 799}};
    // Starts at time 0, inside a frame and exactly on a retrace, to cover the edges of the search.
    for (Nanoseconds from : {Nanoseconds(0), Nanoseconds(5'000'000), 3 * kFrame.retracePeriod}) {
        for (const BeamPosition& p : positions) {
            Nanoseconds at = kFrame.NextBeamTime(p.line, p.dot, from);
            EXPECT_GE(at, from);
            // The result lies within one period, with `from` itself allowed and `from` plus a
            // period not.
            EXPECT_LT(at, from + kFrame.retracePeriod);
            EXPECT_EQ(kFrame.BeamAt(at), p) << p.line << "," << p.dot;
        }
    }
    // A retrace starts at each of the frame timer's retrace times.
    EXPECT_EQ(kFrame.BeamAt(7 * kFrame.retracePeriod), (BeamPosition{412, 0}));
    // 25.175 MHz: line 1 begins 800 dots (31.78 us) after line 0.
    EXPECT_NEAR(double(kFrame.NextBeamTime(1, 0, 0) - kFrame.NextBeamTime(0, 0, 0)), 31778, 2);
}

TEST_F(VgaTest, PollingTheRetraceBitSeesSeventyRetracesASecondOfTwoLinesEach) {
    // The fixture's machine has manual time, where polling would never get past the first read.
    auto fast = MakeMachine(TimeMode::kFast);
    InstallVga(*fast);
    int retraces = 0;
    bool inRetrace = (fast->In(0x3DA) & 0x08) != 0;
    Nanoseconds started = 0, longest = 0;
    while (fast->Now() < kSecond) {
        bool now = (fast->In(0x3DA) & 0x08) != 0;
        // Counts rising edges, so a retrace already under way at the first read is left out. At
        // about 14.27 ms a frame, the 70th start falls near 998.8 ms, just inside the second.
        if (now && !inRetrace) {
            ++retraces;
            started = fast->Now();
        }
        if (!now && inRetrace) longest = std::max(longest, fast->Now() - started);
        inRetrace = now;
    }
    EXPECT_EQ(retraces, 70);
    // Edges are noticed only at a poll, hence the tolerance of 2 us around two lines of 31,778 ns.
    EXPECT_NEAR(double(longest), 2 * 31778, 2 * kMicrosecond);
}

// The light-gun board's probe of the video timing, as it reads the registers.
TEST_F(VgaTest, TimingRegistersOfThe256ColourModeDescribeTheBeamTiming) {
    Int10(0x0013);
    // The total is split: low eight bits in 06h, bits 8 and 9 in the overflow register 07h, and
    // the register holds two less than the count. BFh is 191, and 191 + 256 + 2 = 449 lines.
    int vt = CrtcRead(0x06) + ((CrtcRead(0x07) & 0x01) ? 0x100 : 0) +
             ((CrtcRead(0x07) & 0x20) ? 0x200 : 0) + 2;
    // On a VGA, bit 7 of CRTC 03h makes 10h and 11h readable as the retrace registers, so it is
    // set before they are read.
    m->Out(0x3D4, 0x03);
    m->Out(0x3D5, uint8_t(m->In(0x3D5) | 0x80));
    int vre = CrtcRead(0x11) & 0x0F;
    int vrs = CrtcRead(0x10) + ((CrtcRead(0x07) & 0x04) ? 0x100 : 0) +
              ((CrtcRead(0x07) & 0x80) ? 0x200 : 0);
    // The end register keeps only the low four bits of the line. Start 412 has low bits 12 and end
    // 414 has 14, so the width is 2; this holds because both lines lie in the same group of 16.
    int width = std::abs(vre - (vrs & 0x0F));
    // The register holds five less than the character count: 100 characters of 8 dots make the
    // line's 800.
    int hTotal = CrtcRead(0x00) + 5;
    int dotsPerChar = (SequencerRead(0x01) & 0x01) ? 8 : 9;
    EXPECT_EQ(SequencerRead(0x01) & 0x08, 0);  // one master clock per character
    EXPECT_EQ((CrtcRead(0x14) >> 5) & 3, 2);  // two dot clocks per pixel
    EXPECT_EQ(CrtcRead(0x09) & 0x80, 0);
    EXPECT_EQ(CrtcRead(0x0C), 0x00);
    EXPECT_EQ(CrtcRead(0x13), 0x28);

    EXPECT_EQ(vt, kFrame.linesPerFrame);
    EXPECT_EQ(hTotal * dotsPerChar, kFrame.dotsPerLine);
    EXPECT_EQ(vrs, kFrame.retraceStartLine);
    EXPECT_EQ(vrs + width, kFrame.retraceEndLine);
    EXPECT_EQ(vt - (vrs + width), 35);  // tl
    EXPECT_EQ(vt - width, 447);         // bl
}

TEST_F(VgaTest, ProtectBitKeepsCrtcTimingRegistersFromWrites) {
    Int10(0x0013);
    // A word write sends the low byte to the index port and the high byte to the data port:
    // register 06h, value 0.
    m->OutW(0x3D4, 0x0006);  // vertical total: protected by CRTC 11h bit 7
    EXPECT_EQ(CrtcRead(0x06), 0xBF);
    m->OutW(0x3D4, 0x0E11);  // clear the protect bit
    m->OutW(0x3D4, 0x0006);
    EXPECT_EQ(CrtcRead(0x06), 0x00);
}

// --- BIOS ------------------------------------------------------------------------------------

TEST_F(VgaTest, SetModeClearsVideoMemoryUnlessBit7AndRecordsTheMode) {
    FillPattern();
    Int10(0x0093);  // 13h, keep memory
    EXPECT_EQ(VideoByte(1234), uint8_t(1234 * 7 + (1234 >> 8)));
    EXPECT_EQ(m->mem().Read8((kBiosDataSeg << 4) + bda::kVideoControl) & 0x80, 0x80);
    Int10(0x0013);
    // FC00h and FFFFh lie past the 64,000 visible bytes, so the whole 64 KB has to be cleared.
    for (uint32_t at : {0u, 1234u, 0xFC00u, 0xFFFFu}) EXPECT_EQ(VideoByte(at), 0) << at;
    EXPECT_EQ(m->mem().Read8((kBiosDataSeg << 4) + bda::kVideoMode), 0x13);

    Regs r = Int10(0x0F00);
    EXPECT_EQ(r.al(), 0x13);
    EXPECT_EQ(r.ah(), 40);
    EXPECT_EQ(r.bh(), 0);
    Int10(0x0003);
    r = Int10(0x0F00);
    EXPECT_EQ(r.al(), 0x03);
    EXPECT_EQ(r.ah(), 80);
    // Offset 2000 is cell 1000, row 12, column 40; the word is a space, 20h, under attribute 07h.
    EXPECT_EQ(m->mem().Read16(0xB8000 + 2000), 0x0720);  // blank text cells
}

TEST_F(VgaTest, SetMode13hLoadsTheDefaultPaletteThatReadDacEntryReports) {
    struct Case {
        uint8_t index;
        Rgb8 colour;
    };
    // Picks values at the edges of the palette's parts: the 16 basic colours, the greys from 16 to
    // 31, the colour runs from 32 to 247, and the black entries from 248 on.
    const Case cases[] = {
        {0, {0, 0, 0}},      {1, {0, 0, 42}},     {6, {42, 21, 0}},   {15, {63, 63, 63}},
        {16, {0, 0, 0}},     {23, {24, 24, 24}},  {31, {63, 63, 63}}, {32, {0, 0, 63}},
        {36, {63, 0, 63}},   {40, {63, 0, 0}},    {44, {63, 63, 0}},  {48, {0, 63, 0}},
        {52, {0, 63, 63}},   {55, {0, 16, 63}},   {56, {31, 31, 63}}, {104, {0, 0, 28}},
        {111, {28, 0, 7}},   {176, {0, 0, 16}},   {247, {11, 12, 16}}, {248, {0, 0, 0}},
        {255, {0, 0, 0}},
    };
    Int10(0x0013);
    for (const Case& c : cases) {
        Regs r = Int10(0x1015, c.index);
        // The service returns red in DH, green in CH and blue in CL.
        EXPECT_EQ((Rgb8{r.dh(), r.ch(), r.cl()}), c.colour) << int(c.index);
    }
}

TEST_F(VgaTest, FontPointerGivesTheRomFontWithEveryPrintableGlyphDrawn) {
    Int10(0x0013);
    // BH picks the font: 1 is the pointer held in INT 43h, 3 the ROM 8x8 font. Both must lead to
    // the same kind of table.
    for (uint16_t bx : {0x0100, 0x0300}) {
        Regs r = Int10(0x1130, bx);
        EXPECT_EQ(r.es, kRomSeg);
        EXPECT_GE(r.bp, 0x8000);
        EXPECT_EQ(r.cx, 8);
        EXPECT_EQ(r.dl(), 24);
        uint32_t font = FarPtr{r.es, r.bp}.Linear();
        for (int c = 0; c < kFontGlyphs; ++c) {
            // Packs the eight rows into 64 bits, so the value is zero just when no dot is drawn.
            // Space, control codes and 7Fh upwards must be blank.
            uint64_t glyph = 0;
            for (int row = 0; row < kFontGlyphBytes; ++row)
                glyph = (glyph << 8) | m->mem().Read8(font + c * 8 + row);
            bool printable = c > 0x20 && c < 0x7F;
            EXPECT_EQ(glyph != 0, printable) << "glyph " << c;
        }
        EXPECT_EQ(m->mem().Read8(font + 'I' * 8 + 1), 0x10);  // the stem of the I
    }
    // Each glyph is distinct, so text stays legible.
    const Font8x8& font = BiosFont8x8();
    for (int a = 0x21; a < 0x7F; ++a)
        for (int b = a + 1; b < 0x7F; ++b)
            EXPECT_NE(std::memcmp(&font[a * 8], &font[b * 8], 8), 0) << char(a) << char(b);
}

TEST_F(VgaTest, VideoStateBlockDescribesThe256ColourModeForTheLightGunProbe) {
    Int10(0x0013);
    Regs r;
    r.ax = 0x1B00;
    r.es = 0x2000;
    r.di = 0x0010;
    // Filled with EEh first, so a zero at the block's last byte, 3Fh, proves that the service
    // wrote it.
    m->mem().CopyIn(FarPtr{r.es, r.di}.Linear(), std::vector<uint8_t>(64, 0xEE).data(), 64);
    m->SoftwareInterrupt(0x10, r);
    EXPECT_EQ(r.al(), 0x1B);
    uint32_t block = FarPtr{0x2000, 0x0010}.Linear();
    Memory& mem = m->mem();
    // The mask drops the low digit: 3D4h gives 3D0h, the colour address.
    EXPECT_EQ(mem.Read16(block + 0x1E) & 0x0FF0, 0x3D0);  // CRTC base
    EXPECT_EQ(mem.Read8(block + 0x04), 0x13);
    EXPECT_EQ(mem.Read16(block + 0x05), 40);  // text columns
    EXPECT_EQ(mem.Read8(block + 0x22), 24);   // text rows less one
    EXPECT_EQ(mem.Read16(block + 0x23), 8);   // character height
    EXPECT_EQ(mem.Read16(block + 0x27), 256);
    EXPECT_EQ(mem.Read8(block + 0x29), 1);
    EXPECT_EQ(mem.Read8(block + 0x25), 0x08);  // VGA with colour display
    EXPECT_EQ(mem.Read8(block + 0x3F), 0x00);  // the block is filled to its end
    // The far pointer is stored offset first, then segment, while FarPtr takes the segment first.
    FarPtr table{mem.Read16(block + 2), mem.Read16(block)};
    // The table has one bit per mode: 13h is 19, so byte 19 / 8 = 2, bit 3.
    EXPECT_EQ(mem.Read8(table.Linear() + 2) & 0x08, 0x08);  // mode 13h supported
    // The probe's screen limits: columns x 8 dots, (rows - 1) x character height.
    EXPECT_EQ(mem.Read16(block + 0x05) * 8, 320);
    EXPECT_EQ(mem.Read8(block + 0x22) * mem.Read16(block + 0x23), 192);

    Regs other;
    other.ax = 0x1B00;
    other.bx = 1;  // not the one implementation type there is
    m->SoftwareInterrupt(0x10, other);
    EXPECT_EQ(other.al(), 0x00);
}

TEST(VgaAbsent, StandardPcWithoutVgaHasNoVideoStateService) {
    StandardPcConfig config;
    config.vga = false;
    Machine& m = BuildStandardPc(config);
    EXPECT_EQ(m.vga(), nullptr);
    Regs r;
    r.ax = 0x1B00;
    m.SoftwareInterrupt(0x10, r);
    EXPECT_NE(r.al(), 0x1B);
    // With no VGA to claim the port, the read gives FFh.
    EXPECT_EQ(m.In(0x3DA), 0xFF);
    EXPECT_NE(BuildStandardPc({}).vga(), nullptr);
}

// --- Scan-out --------------------------------------------------------------------------------

TEST_F(VgaTest, RetraceComposesVideoMemoryThroughTheDac) {
    Int10(0x0013);
    FillPattern();
    m->Out(0x3C8, 0x2A);
    for (uint8_t v : {63, 42, 21}) m->Out(0x3C9, v);
    m->mem().Write8(kVideoBase + 5 * 320 + 7, 0x2A);
    NextRetrace();
    const VgaFrame& frame = vga->LastFrame();
    for (int y : {0, 1, 100, 199})
        for (int x : {0, 1, 160, 319})
            EXPECT_EQ(frame.Index(x, y), VideoByte(uint32_t(y * 320 + x))) << x << "," << y;
    // Six-bit levels are widened to eight bits with full scale kept: 63 becomes 255, 42 becomes
    // 170, 21 becomes 85.
    EXPECT_EQ(frame.Colour(7, 5), (Rgb8{255, 170, 85}));
    std::vector<uint8_t> rgb(320 * 200 * 3);
    frame.ToRgb24(rgb.data());
    // Three bytes a pixel, row by row: pixel 1607 starts at byte 4821.
    size_t at = (5 * 320 + 7) * 3;
    EXPECT_EQ((Rgb8{rgb[at], rgb[at + 1], rgb[at + 2]}), (Rgb8{255, 170, 85}));
}

TEST_F(VgaTest, DacMaskAppliesToEveryScannedPixel) {
    Int10(0x0013);
    FillPattern();
    m->Out(0x3C6, 0x0F);
    EXPECT_EQ(m->In(0x3C6), 0x0F);
    NextRetrace();
    // Offset 643 holds 97h, so the mask leaves 07h; memory itself is unchanged.
    EXPECT_EQ(vga->LastFrame().Index(3, 2), VideoByte(2 * 320 + 3) & 0x0F);
}

TEST_F(VgaTest, MovedStartAddressShowsFromTheNextFrameAndWrapsAt64K) {
    Int10(0x0013);
    FillPattern();
    NextRetrace();
    m->OutW(0x3D4, 0x400C);  // start address 4010h: byte 10040h, wrapping to 0040h
    m->OutW(0x3D4, 0x100D);
    NextRetrace();  // the frame just scanned began at the old start
    EXPECT_EQ(vga->LastFrame().Index(0, 0), VideoByte(0));
    // The retrace has taken over the new start address, so composing now shows it a frame ahead of
    // LastFrame.
    EXPECT_EQ(vga->ComposeNow().Index(0, 0), VideoByte(0x10040));
    NextRetrace();
    const VgaFrame& frame = vga->LastFrame();
    EXPECT_EQ(frame.Index(0, 0), VideoByte(0x0040));
    EXPECT_EQ(frame.Index(5, 10), VideoByte(0x0040 + 10 * 320 + 5));
    EXPECT_EQ(frame.Index(319, 199), VideoByte(0x0040 + 199 * 320 + 319));
}

// The printer-port gun's bright frame: start at the off-screen strip, offset 0.
TEST_F(VgaTest, StripAtStartWithOffsetZeroMakesOneFrameOfTheStripOnEveryLine) {
    Int10(0x0013);
    FillPattern();
    // The strip lies past the visible 64,000 bytes and ends before 64 KB. Values wrap at 256, so x
    // = 319 holds 63.
    for (int x = 0; x < 320; ++x) m->mem().Write8(kVideoBase + 0xFC00 + x, uint8_t(x));
    // Time stands still during reads here, so the loop moves it itself. Steps of 1 us can't jump
    // over a retrace of about 64 us.
    auto waitRetrace = [&](bool active) {
        while (((m->In(0x3DA) & 0x08) != 0) != active) m->AdvanceTo(m->Now() + kMicrosecond);
    };
    m->AdvanceTo(kFrame.NextBeamTime(100, 0, 0));
    // Start 3F00h times 4 is byte FC00h. Written in mid-frame, it is taken over at the coming
    // retrace.
    m->OutW(0x3D4, 0x3F0C);
    waitRetrace(true);
    // With offset 0 each line starts at the same address, so the strip repeats down the screen.
    m->OutW(0x3D4, 0x0013);
    waitRetrace(false);
    // Written after the retrace, so the frame now being shown keeps the strip and the next one
    // starts at 0 again.
    m->OutW(0x3D4, 0x000C);
    EXPECT_EQ(vga->ShownPixel(17, 150), 17);  // what the gun sees during the bright frame
    waitRetrace(true);
    // The bright frame has been composed by now, so restoring the offset of 28h, 320 bytes a line,
    // affects only what follows.
    m->OutW(0x3D4, 0x2813);
    const VgaFrame& bright = vga->LastFrame();
    for (int y : {0, 99, 199})
        for (int x : {0, 17, 319}) EXPECT_EQ(bright.Index(x, y), uint8_t(x)) << x << "," << y;
    waitRetrace(false);
    waitRetrace(true);
    EXPECT_EQ(vga->LastFrame().Index(17, 150), VideoByte(150 * 320 + 17));
}

class FrameWatcher final : public HostLink {
public:
    explicit FrameWatcher(const Vga& vga) : vga_(vga) {}
    // The window shows the frame when it is scanned, the rest of the host takes it after.
    void OnFrameScanned() override { seen.push_back(vga_.LastFrame().Index(0, 0)); }
    // Adding 100 marks this callback, so the list shows both the order of the calls and the frame
    // seen in each.
    void OnRetrace() override { seen.push_back(uint8_t(vga_.LastFrame().Index(0, 0) + 100)); }
    std::vector<uint8_t> seen;

private:
    const Vga& vga_;
};

TEST_F(VgaTest, HostSeesEachRetracesNewFrame) {
    Int10(0x0013);
    FrameWatcher host(*vga);
    m->SetHost(&host);
    for (uint8_t colour : {5, 6, 7}) {
        m->mem().Write8(kVideoBase, colour);
        NextRetrace();
    }
    // A 105 ahead of its 5, or an old colour in either place, would mean the host was told before
    // the frame was ready.
    EXPECT_EQ(host.seen, (std::vector<uint8_t>{5, 105, 6, 106, 7, 107}));
}

TEST_F(VgaTest, TextModeShowsNoGraphicsPicture) {
    FillPattern();
    NextRetrace();
    // No mode is set here, so the machine is in its starting text mode. Offset 3210 holds 210,
    // which a graphics mode would show.
    EXPECT_EQ(vga->LastFrame().Index(10, 10), 0);
}

}  // namespace
}  // namespace machine::test
