/*
 * Checks how the film reader sizes its ring buffer, fills it and hands over chunks that cross the
 * ring's end. The film tests let Init size the ring from the free DOS memory, Open show the first
 * frame and StepToNextFrame bring on the others. The tests that call the sizing, reading and
 * unwrapping functions directly clear the global `stream` first, because it outlives any one
 * machine.
 */
#include "movie/stream_reader.h"

#include "machine/dos/dos.h"
#include "movie/player_state.h"
#include "movie_fixture.h"

namespace movie_test {
namespace {

using machine::DosAllocMem;

// Leaves exactly `bytes` (a whole number of paragraphs) as the largest free block.
void LeaveLargestFree(uint32_t bytes) {
    uint16_t largest = 0;
    // A request for 0xFFFF paragraphs is more than DOS memory can hold, so it fails and writes the
    // size of the largest free block to `largest`.
    DosAllocMem(0xFFFF, &largest);
    uint32_t want = bytes / 16;
    ASSERT_GT(largest, want + 1);
    uint16_t pad = 0;
    // The extra paragraph allows for the header DOS puts before a block: to leave 48,000 bytes, or
    // 3,000 paragraphs, the pad takes all but 3,001.
    ASSERT_EQ(DosAllocMem(uint16_t(largest - want - 1), &pad), 0);
    DosAllocMem(0xFFFF, &largest);
    if (largest != want) {  // blocks without a header paragraph of their own
        machine::DosFreeMem(pad);
        ASSERT_EQ(DosAllocMem(uint16_t(largest - want), &pad), 0);
        DosAllocMem(0xFFFF, &largest);
    }
    ASSERT_EQ(largest, want);
}

TEST_F(MovieTest, StreamBufferSizesForA208By160Frame) {
    struct Case {
        uint32_t freeBytes;
        int16_t result;
        uint16_t readSize;
        uint32_t bufferSize;
    };
    // The first ring is 17 reads of 32,768 bytes, the second 7 of 8,192. In the last case the
    // slack leaves only 14,714 of the 48,000 bytes.
    const Case cases[] = {
        {614400, kSizeOk, 32768, 557056},
        {100000 / 16 * 16, kSizeOk, 8192, 57344},
        {48000, kSizeNoReadSize, 0, 0},
    };
    for (const Case& c : cases) {
        machine::Machine m({machine::TimeMode::kFast, 620, dir_.path().string()});
        stream = StreamBuffer{};
        LeaveLargestFree(c.freeBytes);
        ASSERT_EQ(SizeStreamBuffer(208, 160, 32768), c.result) << c.freeBytes;
        // One raw frame plus its 6-byte chunk header: 208 * 160 + 6. It is set even when no ring
        // can be had, so it is checked before the `continue`.
        EXPECT_EQ(stream.slackSize, 33286u);
        if (c.result != kSizeOk) continue;
        EXPECT_EQ(stream.readSize, c.readSize) << c.freeBytes;
        EXPECT_EQ(stream.bufferSize, c.bufferSize) << c.freeBytes;
        EXPECT_EQ(SizeStreamBuffer(208, 160, 32768), kSizeAlreadyAllocated);
        // The ring lies at the top of what was free: nothing free is left above it.
        uint16_t largest = 0;
        DosAllocMem(0xFFFF, &largest);
        EXPECT_LT(uint32_t(largest) * 16, c.freeBytes - c.bufferSize - stream.slackSize + 64);
        FreeStreamBuffer();
    }
}

TEST_F(MovieTest, WindowLargerThanMemoryLeavesNoReadSize) {
    machine::Machine m({machine::TimeMode::kFast, 620, dir_.path().string()});
    stream = StreamBuffer{};
    // 65,535 squared is 4,294,836,225, which still fits in 32 unsigned bits but is so near the
    // limit that adding 131,071 would wrap it to zero.
    for (uint16_t side : {uint16_t(1000), uint16_t(65535)}) {
        EXPECT_EQ(SizeStreamBuffer(side, side, 32768), kSizeNoReadSize) << side;
        EXPECT_EQ(stream.allocated, 0);
    }
}

TEST_F(MovieTest, LibraryReadThatUsesUpTheRecordEndsReadingAtOnce) {
    Write("movie.bin", Bytes(4096, 0x55));
    stream = StreamBuffer{};
    ASSERT_EQ(SizeStreamBuffer(16, 16, 512), kSizeOk);
    player.movieHandle = machine::Fopen("movie.bin", "rb");
    ASSERT_NE(player.movieHandle, nullptr);
    stream.isLibrary = 1;
    // In a library the bytes left in the record end the reading, not the end of the file: two
    // reads of 512 use up the 1,024 while 3,072 bytes of the file remain.
    stream.remaining = 1024;
    StreamReadOnce();
    EXPECT_EQ(stream.buffered, 512u);
    EXPECT_EQ(stream.atEnd, 0);
    StreamReadOnce();
    EXPECT_EQ(stream.buffered, 1024u);
    EXPECT_EQ(stream.remaining, 0);
    EXPECT_EQ(stream.atEnd, 1);
    StreamReadOnce();
    EXPECT_EQ(stream.buffered, 1024u);
}

TEST_F(MovieTest, UnwrapMirrorsTheRingStartAfterItsEndInWholeWords) {
    stream = StreamBuffer{};
    ASSERT_EQ(SizeStreamBuffer(16, 16, 512), kSizeOk);
    uint8_t* start = machine::HostPtr(stream.bufferStart);
    uint8_t* end = machine::HostPtr(stream.bufferEnd);
    for (int i = 0; i < 300; ++i) start[i] = uint8_t(i);
    std::fill(end, end + stream.slackSize + 1, 0xEE);
    // Five bytes round up to three words, so six are copied and the seventh keeps its 0xEE.
    StreamUnwrap(5);
    EXPECT_EQ(Bytes(end, end + 7), (Bytes{0, 1, 2, 3, 4, 5, 0xEE}));
    StreamUnwrap(1000);  // never more than the slack
    EXPECT_EQ(end[stream.slackSize - 1], uint8_t(stream.slackSize - 1));
    EXPECT_EQ(Bytes(end, end + stream.slackSize), Bytes(start, start + stream.slackSize));
}

// Chunks of 262 bytes in a ring of 1536 wrap again and again; every frame still arrives whole.
TEST_F(MovieTest, FramesThatWrapAroundTheRingArriveWhole) {
    Write("scene1.mm", RawMovie(16, 16, 20));
    LeaveLargestFree(10000);
    ASSERT_EQ(Init("scene1.mm", nullptr, 0, 0), kMovieOk);
    ASSERT_EQ(stream.bufferSize, 1536u);
    ASSERT_EQ(Open("scene1.mm"), kMovieOk);
    for (int f = 0; f < 20; ++f) {
        Bytes expected = RawFramePixels(16, 16, f);
        // With no margin the film's last row is screen row 199. It holds the last 16 bytes of the
        // chunk, so a chunk cut short at the ring's end shows here.
        EXPECT_EQ(ScreenRow(0, 199, 16), Bytes(expected.end() - 16, expected.end())) << f;
        if (f < 19) {
            ASSERT_EQ(StepToNextFrame(), kMovieOk);
        }
    }
    EXPECT_EQ(StepToNextFrame(), kMovieEnded);
}

class RingFilmTest : public MovieTest {
protected:
    // Plays the film to its end; every frame must show in order.
    int ShowsFramesInOrder(int frames) {
        // Open must already have shown frame 0. The result counts the frames shown before the
        // first wrong row or failed step; -1 means the film did not end after its last frame.
        for (int f = 0; f < frames; ++f) {
            Bytes expected = RawFramePixels(16, 16, f);
            if (ScreenRow(0, 199, 16) != Bytes(expected.end() - 16, expected.end())) return f;
            if (f + 1 < frames && StepToNextFrame() != kMovieOk) return f + 1;
        }
        return StepToNextFrame() == kMovieEnded ? frames : -1;
    }
};

// A chunk that runs past the ring's end by more than the slack is skipped without being
// made contiguous.
TEST_F(RingFilmTest, SkippedChunkFarPastTheRingsEndIsSkippedWhole) {
    // This one-frame film only lets Init size the ring, so that the real film can be laid out
    // against stream.bufferSize before Open reads it.
    Write("scene1.mm", RawMovie(16, 16, 1));
    ASSERT_EQ(Init("scene1.mm", nullptr, 0, 0), kMovieOk);
    ASSERT_EQ(stream.bufferSize, 589824u);
    RingFilm film({2});
    film.Frames(3);
    film.PadTo(stream.bufferSize - 1000);
    // Type 99 is not among the types given to RingFilm. Starting 1,000 bytes before the ring's
    // end, its 4,006 bytes with header reach 3,006 past it, against a slack of 262.
    film.Chunk(99, Bytes(4000, 0x99));
    film.Frames(3);
    Write("scene1.mm", film.stream);
    ASSERT_EQ(Open("scene1.mm"), kMovieOk);
    EXPECT_EQ(ShowsFramesInOrder(6), 6);
}

TEST_F(RingFilmTest, PaletteChunkFarPastTheRingsEndIsAppliedWhole) {
    Write("scene1.mm", RawMovie(16, 16, 1));
    ASSERT_EQ(Init("scene1.mm", nullptr, 0, 0), kMovieOk);
    RingFilm film({2, 48});
    film.Frames(1);
    film.PadTo(stream.bufferSize - 100);
    uint8_t colours[768];
    for (int i = 0; i < 768; ++i) colours[i] = uint8_t(i % 61);
    film.Chunk(48, FullPaletteData(colours));
    film.Frames(1);
    Write("scene1.mm", film.stream);
    ASSERT_EQ(Open("scene1.mm"), kMovieOk);
    EXPECT_EQ(ShowsFramesInOrder(2), 2);
    EXPECT_EQ(Bytes(dac_.colours, dac_.colours + 768), Bytes(colours, colours + 768));
}

// The ring holds up to its whole size: a chunk needs only to fit what the reads can fill in
// front of it (here 11,264 bytes less the first frame's 262).
TEST_F(RingFilmTest, ChunksUpToWhatTheRingCanHoldAfterTheFirstFramePlay) {
    struct Case {
        uint32_t length;
        int framesShown;
    };
    // With the header, 5,627 makes 5,633, one byte more than a single read; 10,996 makes 11,002,
    // exactly 11,264 - 262; 10,997 is one byte too many, so only the first frame shows.
    const Case cases[] = {{5627, 4}, {9000, 4}, {10996, 4}, {10997, 1}};
    for (const Case& c : cases) {
        FreshPc pc(dir_.path().string());
        RingFilm film({2});
        film.Frames(1);
        film.Chunk(99, Bytes(c.length, 0x99));
        film.Frames(3);
        Write("scene1.mm", film.stream);
        LeaveLargestFree(19728);  // a ring of two reads of 5,632
        ASSERT_EQ(Init("scene1.mm", nullptr, 0, 0), kMovieOk);
        ASSERT_EQ(stream.bufferSize, 11264u);
        ASSERT_EQ(stream.readSize, 5632u);
        ASSERT_EQ(Open("scene1.mm"), kMovieOk);
        int shown = ShowsFramesInOrder(4);
        EXPECT_EQ(shown, c.framesShown) << c.length;
    }
}

TEST_F(MovieTest, TooLittleMemoryForTheRingFailsTheStart) {
    Write("scene1.mm", RawMovie(208, 160, 1));
    LeaveLargestFree(48000);
    EXPECT_EQ(Init("scene1.mm"), kMovieNoMemory);
    EXPECT_EQ(player.movieHandle, nullptr);
}

}  // namespace
}  // namespace movie_test
