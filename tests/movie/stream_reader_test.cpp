#include "movie/stream_reader.h"

#include "machine/dos.h"
#include "movie/player_state.h"
#include "movie_fixture.h"

namespace movie_test {
namespace {

using machine::DosAllocMem;

// Leaves exactly `bytes` (a whole number of paragraphs) as the largest free block.
void LeaveLargestFree(uint32_t bytes) {
    uint16_t largest = 0;
    DosAllocMem(0xFFFF, &largest);
    uint32_t want = bytes / 16;
    ASSERT_GT(largest, want + 1);
    uint16_t pad = 0;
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
    const Case cases[] = {
        {614400, kSizeOk, 32768, 557056},
        {100000 / 16 * 16, kSizeOk, 8192, 57344},
        {48000, kSizeNoReadSize, 0, 0},
    };
    for (const Case& c : cases) {
        machine::Machine m({machine::TimeMode::kFast, 620, dir_.string()});
        stream = StreamBuffer{};
        LeaveLargestFree(c.freeBytes);
        ASSERT_EQ(SizeStreamBuffer(208, 160, 32768), c.result) << c.freeBytes;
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

TEST_F(MovieTest, LibraryReadThatUsesUpTheRecordEndsReadingAtOnce) {
    Write("movie.bin", Bytes(4096, 0x55));
    stream = StreamBuffer{};
    ASSERT_EQ(SizeStreamBuffer(16, 16, 512), kSizeOk);
    player.movieHandle = machine::Fopen("movie.bin", "rb");
    ASSERT_NE(player.movieHandle, nullptr);
    stream.isLibrary = 1;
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
        EXPECT_EQ(ScreenRow(0, 199, 16), Bytes(expected.end() - 16, expected.end())) << f;
        if (f < 19) {
            ASSERT_EQ(StepToNextFrame(), kMovieOk);
        }
    }
    EXPECT_EQ(StepToNextFrame(), kMovieEnded);
}

TEST_F(MovieTest, TooLittleMemoryForTheRingFailsTheStart) {
    Write("scene1.mm", RawMovie(208, 160, 1));
    LeaveLargestFree(48000);
    EXPECT_EQ(Init("scene1.mm"), kMovieNoMemory);
    EXPECT_EQ(player.movieHandle, nullptr);
}

}  // namespace
}  // namespace movie_test
