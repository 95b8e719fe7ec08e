/*
 * Checks the way colours take from a palette chunk through the global `Palette` table to the DAC,
 * and how the film's window and video mode are set up. ApplyPalette and LoadDac are tested
 * directly and also through whole films, where Init prepares the screen, Open primes the film up
 * to its first frame and StepToNextFrame meets any later palette. The fixture's `dac_` records the
 * colours, the number of loads and the conditions of each write, so tests overwrite its colours to
 * see which entries a step really touches.
 */
#include "machine/bios/bios.h"
#include "movie/movie_window.h"
#include "movie/palette.h"
#include "movie/player_state.h"
#include "movie/stream_reader.h"
#include "movie_fixture.h"

namespace movie_test {
namespace {

// A stream of three 16 x 16 raw frames with a palette chunk before the first (taken while
// the movie is primed) or after the second (taken during playback).
Bytes MovieWithPalette(uint16_t paletteType, bool paletteFirst, uint16_t first, uint16_t count,
                       uint8_t colour, uint16_t videoMode = 0x13) {
    MovieHeaderFields header;
    header.frameCount = 3;
    header.videoMode = videoMode;
    header.width = 16;
    header.height = 16;
    header.types = {2, paletteType};
    Bytes colours(768, colour);
    // `first` and `count` matter only to a partial palette; a full one takes all 768 bytes.
    Bytes palette = paletteType == kFullPaletteChunk
                        ? FullPaletteData(colours.data())
                        : PartialPaletteData(first, count, colours.data());
    Bytes stream;
    AppendChunk(stream, 0, HeaderChunkData(header));
    if (paletteFirst) AppendChunk(stream, paletteType, palette);
    AppendChunk(stream, 2, Bytes(256, 1));
    AppendChunk(stream, 2, Bytes(256, 2));
    // Placed here, the palette is met on the way to the third frame, so the step to the second
    // must leave the DAC alone.
    if (!paletteFirst) AppendChunk(stream, paletteType, palette);
    AppendChunk(stream, 2, Bytes(256, 3));
    return stream;
}

TEST_F(MovieTest, LoadDacOfNoEntriesReturnsWithoutWaiting) {
    machine::Nanoseconds before = m_.Now();
    LoadDac(Palette, 7, 0);
    EXPECT_EQ(m_.Now(), before);
    EXPECT_EQ(dac_.loads, 0);
}

TEST_F(MovieTest, LoadDacWritesEveryEntryInOneRetraceWithInterruptsOff) {
    uint8_t colours[768];
    // Values of 0 to 62 fit the DAC's six bits per colour, so they read back unchanged.
    for (int i = 0; i < 768; ++i) colours[i] = uint8_t(i % 63);
    // Mid-retrace.
    m_.AdvanceTo(machine::kStandardPc.frame.retracePeriod + 100 * machine::kMicrosecond);
    LoadDac(colours, 0, 256);
    EXPECT_EQ(dac_.loads, 1);
    EXPECT_EQ(Bytes(dac_.colours, dac_.colours + 768), Bytes(colours, colours + 768));
    EXPECT_EQ(dac_.writesOutsideRetrace, 0);
    EXPECT_EQ(dac_.writesWithInterrupts, 0);
    // The entries are written with interrupts off, but the caller's interrupt flag must be back on
    // afterwards.
    EXPECT_TRUE(m_.InterruptFlag());
    // It waited for the start of the next retrace rather than finish the one under way.
    EXPECT_GT(m_.Now(), 2 * machine::kStandardPc.frame.retracePeriod);
}

TEST_F(MovieTest, PartialPaletteDuringPlaybackChangesOnlyItsEntries) {
    Write("scene1.mm", MovieWithPalette(kPartialPaletteChunk, false, 128, 128, 40));
    ASSERT_EQ(Init("scene1.mm"), kMovieOk);
    ASSERT_EQ(Open("scene1.mm"), kMovieOk);
    // Filled after Open, so that a 5 marks an entry that playback has not written.
    std::fill(dac_.colours, dac_.colours + 768, 5);
    ASSERT_EQ(StepToNextFrame(), kMovieOk);
    EXPECT_EQ(dac_.colours[767], 5);
    ASSERT_EQ(StepToNextFrame(), kMovieOk);
    // Three bytes an entry: entries 128 to 255 are bytes 384 to 767, and the half below must keep
    // its 5.
    EXPECT_EQ(Bytes(dac_.colours, dac_.colours + 384), Bytes(384, 5));
    EXPECT_EQ(Bytes(dac_.colours + 384, dac_.colours + 768), Bytes(384, 40));
}

TEST_F(MovieTest, PaletteChunksThatReachPastTheTableAreCutAtItsEnd) {
    Bytes colours(768, 33);
    // The data is 4 bytes of header and 20 entries of 3. Starting at entry 250 only 6 of them fit,
    // which is 18 bytes.
    ApplyPalette(kPartialPaletteChunk, PartialPaletteData(250, 20, colours.data()).data(), 4 + 60);
    EXPECT_EQ(Palette[3 * 249], 0);
    EXPECT_EQ(Bytes(Palette + 3 * 250, Palette + 768), Bytes(18, 33));
    Bytes claimsMore = PartialPaletteData(0, 200, colours.data());
    // The length given wins over the count in the data: of 200 claimed entries only 0 to 9 are
    // set, so byte 29 changes and byte 30 does not.
    ApplyPalette(kPartialPaletteChunk, claimsMore.data(), 4 + 3 * 10);  // only 10 entries came
    EXPECT_EQ(Palette[3 * 9 + 2], 33);
    EXPECT_EQ(Palette[3 * 10], 0);
    ApplyPalette(kFullPaletteChunk, colours.data(), 700);  // short: no palette at all
    EXPECT_EQ(Palette[3 * 100], 0);
}

TEST_F(MovieTest, FadeInDrawsTheFirstFrameBlackThenBrightensItsEntries) {
    Write("scene1.mm", MovieWithPalette(kPartialPaletteChunk, true, 16, 32, 48));
    ASSERT_EQ(Init("scene1.mm"), kMovieOk);
    std::fill(dac_.colours, dac_.colours + 768, 9);
    std::fill(Palette, Palette + 768, 9);
    // These are static because the hook below is a lambda without captures and cannot reach the
    // test's locals or its fixture.
    static Bytes atFirstFrame;
    static RecordingDac* dac;
    dac = &dac_;
    MovieBeforeFrame = [](int16_t) { atFirstFrame = Bytes(dac->colours, dac->colours + 768); };
    int loadsBefore = dac_.loads;
    ASSERT_EQ(Open("scene1.mm", kMovieOpenFadeIn), kMovieOk);
    // The hook is global and would otherwise still run in later tests.
    MovieBeforeFrame = nullptr;
    // Entries 16 to 47 are bytes 48 to 143. They are black when the first frame is drawn and reach
    // 48 only through the fade.
    EXPECT_EQ(Bytes(atFirstFrame.begin() + 48, atFirstFrame.begin() + 144), Bytes(96, 0));
    EXPECT_EQ(dac_.loads - loadsBefore, 1 + 16);  // the black-out, then the 16 fade steps
    EXPECT_EQ(Bytes(dac_.colours + 48, dac_.colours + 144), Bytes(96, 48));
    EXPECT_EQ(Bytes(dac_.colours, dac_.colours + 48), Bytes(48, 9));
    EXPECT_EQ(Bytes(dac_.colours + 144, dac_.colours + 768), Bytes(624, 9));
}

TEST_F(MovieTest, WithoutFadeThePrimedPaletteIsLoadedAtOnce) {
    Write("scene1.mm", MovieWithPalette(kPartialPaletteChunk, true, 16, 32, 48));
    ASSERT_EQ(Init("scene1.mm"), kMovieOk);
    int loadsBefore = dac_.loads;
    ASSERT_EQ(Open("scene1.mm"), kMovieOk);
    // A single load: without the flag there is neither a black-out nor a fade step.
    EXPECT_EQ(dac_.loads - loadsBefore, 1);
    EXPECT_EQ(Bytes(dac_.colours + 48, dac_.colours + 144), Bytes(96, 48));
}

TEST_F(MovieTest, FullPaletteBeforeTheFirstFrameIsShownWhenPrimingEnds) {
    Write("scene1.mm", MovieWithPalette(kFullPaletteChunk, true, 0, 0, 21));
    ASSERT_EQ(Init("scene1.mm"), kMovieOk);
    for (int16_t flags : {0, int(kMovieOpenFadeIn)}) {
        // Wiped before each Open, so the second pass cannot succeed on colours left by the first.
        std::fill(dac_.colours, dac_.colours + 768, 9);
        ASSERT_EQ(Open("scene1.mm", flags), kMovieOk);
        EXPECT_EQ(Bytes(dac_.colours, dac_.colours + 768), Bytes(768, 21)) << flags;
    }
}

TEST_F(MovieTest, MovieWindowIsPlacedAboveTheMarginAndInsideTheScreen) {
    struct Case {
        int16_t x, margin;
        uint16_t width, height;
        int column, row;
    };
    // The row is 200 - margin - height, but not below 0: 200 - 32 - 160 = 8. The column is held to
    // 320 - width, so 200 becomes 112.
    const Case cases[] = {
        {56, 32, 208, 160, 56, 8},    // the first game's window
        {11, 12, 208, 160, 11, 28},   // the second game's
        {0, 40, 208, 160, 0, 0},      // margin + height = 200: the top row
        {200, 32, 208, 160, 112, 8},  // moved left to end at the right edge
        {56, 32, 320, 204, 0, 0},     // taller than the screen: row 0, inside the segment
    };
    for (const Case& c : cases) {
        FreshPc pc(dir_.path().string());
        Write("scene1.mm", RawMovie(c.width, c.height, 1));
        ASSERT_EQ(Init("scene1.mm", nullptr, c.x, c.margin), kMovieOk);
        // The far pointer is normalized, with an offset below 16: row 8, column 56 is 0xA0000 +
        // 2,616, which gives segment 0xA0A3 and offset 8.
        uint32_t address = 0xA0000 + uint32_t(c.row) * 320 + uint32_t(c.column);
        EXPECT_EQ(MovieWindow.segment, address / 16) << c.x << "," << c.margin;
        EXPECT_EQ(MovieWindow.offset, address % 16) << c.x << "," << c.margin;
        EXPECT_EQ(MovieWindow.pitch, 320);
        EXPECT_EQ(MovieWindow.rowSkip, 320 - c.width);
    }
}

TEST_F(MovieTest, FilmTallerThanTheScreenPlaysOnIntoTheVideoSegment) {
    Write("scene1.mm", RawMovie(320, 204, 2));
    ASSERT_EQ(Init("scene1.mm"), kMovieOk);
    ASSERT_EQ(Open("scene1.mm"), kMovieOk);
    ASSERT_EQ(StepToNextFrame(), kMovieOk);
    Bytes expected = RawFramePixels(320, 204, 1);
    EXPECT_EQ(ScreenRow(0, 0, 320), Bytes(expected.begin(), expected.begin() + 320));
    // Row 203 is below the 200 visible ones, but it ends at byte 65,280 and so still lies in the
    // 64 KB segment.
    EXPECT_EQ(ScreenRow(0, 203, 320), Bytes(expected.end() - 320, expected.end()));
}

TEST_F(MovieTest, WindowThatCannotFitTheScreenFailsTheVideoSetUp) {
    struct Case {
        uint16_t width, height;
    };
    // Rows are 320 bytes apart whatever the width: 205 rows need 65,600 bytes, over the segment's
    // 65,536. The 300 x 218 film has only 65,400 pixels, yet its last row ends at byte 69,740.
    const Case cases[] = {{330, 10}, {320, 205}, {300, 218}};  // too wide; past the segment
    for (const Case& c : cases) {
        FreshPc pc(dir_.path().string());
        Write("scene1.mm", RawMovie(c.width, c.height, 1));
        EXPECT_EQ(Init("scene1.mm"), kMovieVideoFailed) << c.width << "x" << c.height;
        EXPECT_EQ(player.movieHandle, nullptr);
        EXPECT_EQ(stream.allocated, 0);
    }
}

TEST_F(MovieTest, ModeAlreadySetIsNotSetAgainNorRestored) {
    static int modeSets;
    static uint8_t mode;
    mode = 0x13;
    modeSets = 0;
    // Stands in for the BIOS video service: AH = 0Fh reports the current mode in AL, and AH = 00h
    // sets the mode given in AL.
    m_.bios().SetVideoService([](machine::Regs& r) {
        if (r.ah() == 0x0F) r.set_al(mode);
        if (r.ah() == 0x00) {
            mode = r.al();
            ++modeSets;
        }
    });
    Write("scene1.mm", RawMovie(16, 16, 1));
    ASSERT_EQ(Init("scene1.mm"), kMovieOk);
    MovieCall(kMovieTerm, nullptr, 0, 0, nullptr, nullptr, 0);
    EXPECT_EQ(modeSets, 0);
    // From text mode 3 two sets are due: Init changes to 0x13 and the closing call puts 3 back.
    // The first round added none.
    mode = 3;
    ASSERT_EQ(Init("scene1.mm"), kMovieOk);
    EXPECT_EQ(mode, 0x13);
    MovieCall(kMovieTerm, nullptr, 0, 0, nullptr, nullptr, 0);
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(modeSets, 2);
}

TEST_F(MovieTest, UnsupportedVideoModesEndTheProgram) {
    for (uint16_t videoMode : {0x80, 0x24, 0x20}) {
        Write("scene1.mm", MovieWithPalette(kFullPaletteChunk, true, 0, 0, 1, videoMode));
        // The exit happens in a child process, so the test goes on to the next mode with its own
        // state untouched.
        EXPECT_EXIT(Init("scene1.mm"), ::testing::ExitedWithCode(1), "") << videoMode;
    }
}

}  // namespace
}  // namespace movie_test
