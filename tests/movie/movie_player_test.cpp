/*
 * Drives the movie player through MovieCall and the fixture's Init, Open and Step helpers, and
 * checks result codes, counters and the pixels on the screen. A typical test writes a small film,
 * starts the player with Init, shows the first frame with Open and steps on until kMovieEnded. The
 * tests also read the player's globals, such as player, stream and MovieNextDue, next to the
 * values handed back in framesShown_ and timeLeft_. The timing tests switch the machine to manual
 * time after Init and move the clock themselves, so a frame falls due at a moment they choose.
 */
#include "movie/movie_player.h"

#include "movie/decoder_table.h"
#include "movie/movie_file.h"
#include "movie/playback_clock.h"
#include "movie/player_state.h"
#include "movie/stream_reader.h"
#include "movie_fixture.h"

namespace movie_test {
namespace {

using machine::Machine;

TEST_F(MovieTest, EntryIndexOutsideTheSevenIsRefusedAndTouchesNothing) {
    // -1 and 7 lie just outside the valid entries 0 to 6, so both ends of the range check are
    // covered.
    EXPECT_EQ(MovieCall(-1, nullptr, 0, 0, nullptr, nullptr, 0), kMovieBadEntry);
    EXPECT_EQ(MovieCall(7, nullptr, 0, 0, nullptr, nullptr, 0), kMovieBadEntry);
    EXPECT_EQ(player.isOpen, 0);
}

TEST_F(MovieTest, EveryEntryButInitNeedsAStartedPlayer) {
    MovieInfo info{};
    EXPECT_EQ(MovieCall(kMovieTerm, nullptr, 0, 0, nullptr, nullptr, 0), kMovieNotStarted);
    // The test has written no film, so this result also shows that the check for a started player
    // comes before the file is looked for.
    EXPECT_EQ(Open("scene1.mm"), kMovieNotStarted);
    EXPECT_EQ(Step(), kMovieNotStarted);
    EXPECT_EQ(MovieCall(kMovieSetDecoder, EmptyDecoder, 8, 0, nullptr, nullptr, 0),
              kMovieNotStarted);
    EXPECT_EQ(MovieCall(kMoviePause, nullptr, 0, 0, &framesShown_, &timeLeft_, 0),
              kMovieNotStarted);
    EXPECT_EQ(MovieCall(kMovieStatus, &info, 0, 0, nullptr, nullptr, 0), kMovieNotStarted);
    // The calls above must leave the frame counter alone: -1 is the value it held before them.
    EXPECT_EQ(framesShown_, -1);
}

TEST_F(MovieTest, StartedPlayerReportsItsMovieAndRefusesASecondStart) {
    Write("scene1.mm", RawMovie(208, 160, 3));
    ASSERT_EQ(Init("scene1.mm"), kMovieOk);
    EXPECT_EQ(Init("scene1.mm"), kMovieAlreadyStarted);
    MovieInfo info{};
    ASSERT_EQ(MovieCall(kMovieStatus, &info, 56, 32, &framesShown_, &timeLeft_, 0), kMovieOk);
    EXPECT_EQ(info.x, 56);
    EXPECT_EQ(info.bottomMargin, 32);
    EXPECT_EQ(info.width, 208);
    EXPECT_EQ(info.height, 160);
    // Rates are in 1/256 frames a second: 15 * 256 = 3840.
    EXPECT_EQ(info.rate, 3840);
    EXPECT_EQ(int32_t(info.frameCount), 3);  // a packed field: read it by value
    EXPECT_EQ(info.videoMode, 0x13);
    EXPECT_EQ(info.hasAudio, 0);
    EXPECT_EQ(MovieFrameStep, 2);
    EXPECT_EQ(MovieCall(kMovieTerm, nullptr, 0, 0, nullptr, nullptr, 0), kMovieOk);
    EXPECT_EQ(player.isOpen, 0);
}

// The result is about the slot's earlier content: 0 when it was empty, 1 when a decoder was
// replaced. Slot 8 therefore answers 0 and then 1, while slot 2 answers 1 the first time because
// the player has already filled it.
TEST_F(MovieTest, SetDecoderSaysWhetherTheSlotHeldAGameDecoder) {
    Write("scene1.mm", RawMovie(16, 16, 1));
    ASSERT_EQ(Init("scene1.mm"), kMovieOk);
    auto decoder = [](const uint8_t*, uint32_t) {};
    FrameDecoder game = decoder;
    EXPECT_EQ(MovieCall(kMovieSetDecoder, game, 8, 0, nullptr, nullptr, 0), 0);
    EXPECT_EQ(MovieCall(kMovieSetDecoder, game, 8, 0, nullptr, nullptr, 0), 1);
    EXPECT_EQ(MovieCall(kMovieSetDecoder, game, 2, 0, nullptr, nullptr, 0), 1);  // DecodeRaw
    // 16 and -1 are outside the slot table. They get kMovieNotStarted although the player is
    // running, so a caller cannot tell the two cases apart by the code.
    EXPECT_EQ(MovieCall(kMovieSetDecoder, game, 16, 0, nullptr, nullptr, 0), kMovieNotStarted);
    EXPECT_EQ(MovieCall(kMovieSetDecoder, game, -1, 0, nullptr, nullptr, 0), kMovieNotStarted);
}

TEST_F(MovieTest, RateCodesGiveTheDerivedTimings) {
    MovieTiming fractional = TimingFromRateCode(0x120F);
    // 15.5 * 256 = 3968, so the half frame survives in the fixed-point rate.
    EXPECT_EQ(fractional.rate, 3968);  // 15.5 frames per second
    MovieTiming fifteen = TimingFromRateCode(0x000F);
    EXPECT_EQ(fifteen.rate, 3840);
    EXPECT_EQ(fifteen.frameStep, 2);
    EXPECT_EQ(fifteen.msPerFrame, 66u);
    EXPECT_EQ(fifteen.framePeriod, 79554u);
    // A zero code gives rate 0 instead of a division by zero; the header check below turns that
    // into kMovieBadHeader.
    EXPECT_EQ(TimingFromRateCode(0).rate, 0);
}

// Movie files whose start is missing, short or invalid.
TEST_F(MovieTest, BadMovieFilesGiveTheirResultCodes) {
    // Builds a film of a single header chunk whose data is cut or zero-filled to the given size.
    // The fixed fields take 10 bytes and a type word takes 2, so 12 bytes hold one type and 14
    // hold two. Resizing comes before AppendChunk, so the chunk itself stays well formed and the
    // header's content is what gets judged.
    auto header = [](uint32_t bytes, std::vector<uint16_t> types, uint16_t rate = 0x000F) {
        MovieHeaderFields h;
        h.frameCount = 1;
        h.rateCode = rate;
        h.width = 16;
        h.height = 16;
        h.types = std::move(types);
        Bytes data = HeaderChunkData(h);
        data.resize(bytes);
        Bytes stream;
        AppendChunk(stream, 0, data);
        return stream;
    };
    Bytes truncated = header(12, {2});
    // Cutting the finished stream leaves a chunk that promises 3 bytes more than the file has.
    truncated.resize(truncated.size() - 3);
    Bytes wrongType = header(12, {2});
    // The stream opens with the chunk's type, so changing its first byte makes the header chunk a
    // chunk of type 7.
    wrongType[0] = 7;
    struct Case {
        const char* what;
        Bytes file;
        int16_t result;
    };
    const Case cases[] = {
        {"a header of 12 bytes with one type word", header(12, {2}), kMovieOk},
        {"a header of 10 bytes, no type list", header(10, {}), kMovieBadHeader},
        {"type 3 in the type list", header(14, {2, 3}), kMovieBadHeader},
        {"type 1 in the type list", header(12, {1}), kMovieBadHeader},
        {"a zero rate code", header(12, {2}, 0), kMovieBadHeader},
        {"30 frames a second", header(12, {2}, 0x001E), kMovieOk},
        {"30.5 frames a second: a frame step of 0", header(12, {2}, 0x121E), kMovieBadHeader},
        {"31 frames a second", header(12, {2}, 0x001F), kMovieBadHeader},
        {"a header cut short", truncated, kMovieBadHeader},
        {"a first chunk that is no header", wrongType, kMovieBadHeader},
        {"an empty file", Bytes{}, kMovieBadHeader},
    };
    for (const Case& c : cases) {
        Write("scene1.mm", c.file);
        EXPECT_EQ(Init("scene1.mm"), c.result) << c.what;
        // The file may stay open after a successful start only; a refused one must have closed it.
        EXPECT_EQ(player.movieHandle == nullptr, c.result != kMovieOk) << c.what;
        // Without this the next Init after a good case would answer kMovieAlreadyStarted.
        MovieCall(kMovieTerm, nullptr, 0, 0, nullptr, nullptr, 0);
    }
    EXPECT_EQ(Init("missing.mm"), kMovieNotFound);
    // A scene's film is held to the same rates.
    Write("scene1.mm", header(12, {2}));
    // The first film is good and gets the player started, so the refusal has to come from Open
    // reading the second film's own header.
    Write("scene2.mm", header(12, {2}, 0x001F));
    ASSERT_EQ(Init("scene1.mm"), kMovieOk);
    EXPECT_EQ(Open("scene2.mm"), kMovieBadHeader);
}

TEST_F(MovieTest, OpenShowsTheFirstFrameAndStepsShowTheRestInOrder) {
    Write("scene1.mm", RawMovie(208, 160, 4));
    ASSERT_EQ(Init("scene1.mm"), kMovieOk);
    ASSERT_EQ(Open("scene1.mm"), kMovieOk);
    EXPECT_EQ(framesShown_, 1);
    // Three of the four frames are still to come, at 66 whole milliseconds a frame: 198.
    EXPECT_EQ(timeLeft_, 3 * 66);
    for (int f = 0; f < 4; ++f) {
        Bytes expected = RawFramePixels(208, 160, f);
        // The window's top row is 200 - 32 - 160 = 8 and its last is 8 + 159 = 167. Checking both
        // rows catches a frame that is shifted or drawn in part.
        EXPECT_EQ(ScreenRow(56, 8, 208), Bytes(expected.begin(), expected.begin() + 208)) << f;
        EXPECT_EQ(ScreenRow(56, 167, 208), Bytes(expected.end() - 208, expected.end())) << f;
        if (f < 3) {
            ASSERT_EQ(StepToNextFrame(), kMovieOk);
        }
    }
    EXPECT_EQ(framesShown_, 4);
    EXPECT_EQ(StepToNextFrame(), kMovieEnded);
    // The end is lasting: a further step reports it again.
    EXPECT_EQ(Step(), kMovieEnded);
}

TEST_F(MovieTest, PrereadFillsTheRingBeforeAndAfterTheFirstFrame) {
    // Twenty chunks of 208 * 160 + 6 bytes make 665,720, more than 640 KB of conventional memory
    // could hold, so reading has to go on while the film plays.
    Write("scene1.mm", RawMovie(208, 160, 20));
    ASSERT_EQ(Init("scene1.mm"), kMovieOk);
    ASSERT_EQ(Open("scene1.mm", kMovieOpenPreread), kMovieOk);
    EXPECT_EQ(framesShown_, 1);
    // Prereading stops when the room left is smaller than one more read.
    EXPECT_GT(stream.buffered + stream.readSize, stream.bufferSize);
    for (int f = 1; f < 20; ++f) ASSERT_EQ(StepToNextFrame(), kMovieOk);
    Bytes last = RawFramePixels(208, 160, 19);
    EXPECT_EQ(ScreenRow(56, 167, 208), Bytes(last.end() - 208, last.end()));
    EXPECT_EQ(StepToNextFrame(), kMovieEnded);
}

TEST_F(MovieTest, FrameIsHeldUntilItsDueTime) {
    Write("scene1.mm", RawMovie(16, 16, 3));
    ASSERT_EQ(Init("scene1.mm"), kMovieOk);
    m_.SetTimeMode(machine::TimeMode::kManual);
    ASSERT_EQ(Open("scene1.mm"), kMovieOk);
    uint32_t due = MovieNextDue;
    // Move to 10 units before the frame is due.
    while (MovieClock() < due - 10) m_.AdvanceTo(m_.Now() + machine::kMicrosecond);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Step(), kMovieOk);
        EXPECT_EQ(framesShown_, 1);
    }
    while (MovieClock() < due) m_.AdvanceTo(m_.Now() + machine::kMicrosecond);
    EXPECT_EQ(Step(), kMovieOk);
    EXPECT_EQ(framesShown_, 2);
    // The next due time is counted from the old one and not from the moment of drawing, so small
    // delays do not add up.
    EXPECT_EQ(MovieNextDue, due + player.framePeriod);
}

TEST_F(MovieTest, LatePlaybackCatchesUpOneFrameAChunk) {
    Write("scene1.mm", RawMovie(16, 16, 8));
    ASSERT_EQ(Init("scene1.mm"), kMovieOk);
    m_.SetTimeMode(machine::TimeMode::kManual);
    ASSERT_EQ(Open("scene1.mm"), kMovieOk);
    // Frames fall due at the present due time and at 1, 2, 3 and 4 periods after it, which makes
    // five by the target.
    uint32_t target = MovieNextDue + 4 * player.framePeriod;
    while (MovieClock() < target) m_.AdvanceTo(m_.Now() + 100 * machine::kMicrosecond);
    // Five frames are behind: each call shows the next one without waiting.
    for (int i = 1; i <= 5; ++i) {
        ASSERT_EQ(Step(), kMovieOk);
        EXPECT_EQ(framesShown_, 1 + i);
    }
    // The next frame is due one period after the target, so this step shows nothing and the count
    // stays at 1 + 5.
    EXPECT_EQ(Step(), kMovieOk);
    EXPECT_EQ(framesShown_, 6);
}

TEST_F(MovieTest, PauseAndResumeKeepTheTimeToTheNextFrame) {
    Write("scene1.mm", RawMovie(16, 16, 3));
    ASSERT_EQ(Init("scene1.mm"), kMovieOk);
    m_.SetTimeMode(machine::TimeMode::kManual);
    ASSERT_EQ(Open("scene1.mm"), kMovieOk);
    uint32_t left = MovieNextDue - MovieClock();
    // The same entry toggles: it answers 1 when the movie is now paused and 0 when it runs again.
    EXPECT_EQ(MovieCall(kMoviePause, nullptr, 0, 0, &framesShown_, &timeLeft_, 0), 1);
    m_.AdvanceTo(m_.Now() + 3 * machine::kSecond);
    MovieNextDue = 0;  // whatever happens meanwhile is replaced on resume
    EXPECT_EQ(MovieCall(kMoviePause, nullptr, 0, 0, &framesShown_, &timeLeft_, 0), 0);
    EXPECT_EQ(Step(), kMovieOk);
    EXPECT_EQ(framesShown_, 1);
    // The three seconds spent paused have not used up any of the wait, and the step before this
    // drew nothing because that wait is still running.
    EXPECT_EQ(MovieNextDue - MovieClock(), left);
}

TEST_F(MovieTest, TruncatedMovieEndsAfterItsWholeFrames) {
    Bytes stream = RawMovie(16, 16, 3);
    // The last chunk holds 256 bytes of pixels, so the cut leaves the third frame incomplete and
    // the first two whole.
    stream.resize(stream.size() - 100);
    Write("scene1.mm", stream);
    ASSERT_EQ(Init("scene1.mm"), kMovieOk);
    ASSERT_EQ(Open("scene1.mm"), kMovieOk);
    EXPECT_EQ(StepToNextFrame(), kMovieOk);
    EXPECT_EQ(framesShown_, 2);
    EXPECT_EQ(StepToNextFrame(), kMovieEnded);
    EXPECT_EQ(framesShown_, 2);
}

TEST_F(MovieTest, ChunkLongerThanTheRingEndsTheMovieInsteadOfHanging) {
    Bytes stream = RawMovie(16, 16, 1);
    // 700,000 bytes exceed any ring that fits in conventional memory. The chunk can never be
    // buffered whole, so waiting for the rest of it would last forever.
    AppendChunk(stream, 2, Bytes(700000, 9));
    Write("scene1.mm", stream);
    ASSERT_EQ(Init("scene1.mm"), kMovieOk);
    ASSERT_EQ(Open("scene1.mm"), kMovieOk);
    EXPECT_EQ(StepToNextFrame(), kMovieEnded);
    EXPECT_EQ(framesShown_, 1);
}

}  // namespace
}  // namespace movie_test
