// The player with the film's sound, on a PC with a Sound Blaster.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "audio/audio_stream.h"
#include "audio/sound_settings.h"
#include "machine/standard_pc.h"
#include "movie_fixture.h"
#include "tests/support/audio_pc.h"

namespace movie_test {
namespace {

// A standard PC with its card set up as the configuration names it, in a directory of its own.
class MovieAudio : public ::testing::Test {
protected:
    MovieAudio() {
        machine::StandardPcConfig config;
        config.machine = {machine::TimeMode::kFast, 600, dir_.path().string()};
        config.machine.sound = &out_;
        machine::BuildStandardPc(config);
        soundSettings = {0x220, 7, 1, 1};
    }
    ~MovieAudio() override {
        StopPlayer();
    }
    // A 16 x 16 movie of raw frames, each after `sound` bytes of 8000 Hz sound (type 21).
    void WriteMovie(int frames, int soundChunks, size_t sound) {
        MovieHeaderFields header;
        header.frameCount = uint16_t(frames);
        header.width = 16;
        header.height = 16;
        header.types = {2, 21};
        Bytes stream;
        AppendChunk(stream, 0, HeaderChunkData(header));
        for (int c = 0; c < soundChunks; ++c) AppendChunk(stream, 21, Bytes(sound, 0x80));
        for (int f = 0; f < frames; ++f) AppendChunk(stream, 2, Bytes(256, uint8_t(f + 1)));
        WriteFileBytes(dir_.File("scene1.mm"), stream);
    }
    // Steps as the scene loop does, with nothing else between the steps; the last result.
    int16_t StepToTheEnd(int32_t* shown, int* stepsWhileSounding) {
        int32_t left = 0;
        int16_t result = kMovieOk;
        for (int i = 0; i < 1000000 && result == kMovieOk; ++i) {
            result = MovieCall(kMovieStep, nullptr, 56, 32, shown, &left, 0);
            if (result == kMovieOk && AudioBusy()) ++*stepsWhileSounding;
        }
        return result;
    }
    test_support::TempDir dir_;
    audio_test::OutputRecorder out_;
};

TEST_F(MovieAudio, MovieEndsOnlyOnceItsSoundHasDrained) {
    WriteMovie(2, 1, 8000);  // a second of sound before the first frame
    ASSERT_EQ(MovieCall(kMovieInit, "scene1.mm", 56, 32, nullptr, nullptr, 0), kMovieOk);
    MovieInfo info{};
    MovieCall(kMovieStatus, &info, 56, 32, nullptr, nullptr, 0);
    EXPECT_EQ(info.hasAudio, 1);
    int32_t shown = 0, left = 0;
    ASSERT_EQ(MovieCall(kMovieOpen, "scene1.mm", 56, 32, &shown, &left, 0), kMovieOk);
    int stepsWhileSounding = 0;
    EXPECT_EQ(StepToTheEnd(&shown, &stepsWhileSounding), kMovieEnded);
    EXPECT_EQ(shown, 2);
    EXPECT_GT(stepsWhileSounding, 0);  // the frames were done long before the sound
    EXPECT_EQ(AudioBusy(), 0);
    EXPECT_EQ(MovieCall(kMovieStep, nullptr, 56, 32, &shown, &left, 0), kMovieEnded);
}

TEST_F(MovieAudio, SoundThatFindsTheRingFullWaitsForTheCardToPlay) {
    WriteMovie(1, 12, 8000);  // twelve seconds of sound: more than the ring holds
    ASSERT_EQ(MovieCall(kMovieInit, "scene1.mm", 56, 32, nullptr, nullptr, 0), kMovieOk);
    int32_t shown = 0, left = 0;
    ASSERT_EQ(MovieCall(kMovieOpen, "scene1.mm", 56, 32, &shown, &left, 0), kMovieOk);
    int stepsWhileSounding = 0;
    EXPECT_EQ(StepToTheEnd(&shown, &stepsWhileSounding), kMovieEnded);
    EXPECT_EQ(shown, 1);
}

// The sound chunk runs 1,000 bytes past the ring's end, further than the slack mirrors.
TEST_F(MovieAudio, SoundChunkFarPastTheRingsEndIsHeardWholeAndInOrder) {
    WriteMovie(1, 0, 0);
    ASSERT_EQ(MovieCall(kMovieInit, "scene1.mm", 56, 32, nullptr, nullptr, 0), kMovieOk);
    RingFilm film({2, 21});
    film.Frames(1);
    film.PadTo(stream.bufferSize - 1000);
    Bytes wrapped(2000);
    for (size_t i = 0; i < wrapped.size(); ++i) wrapped[i] = uint8_t(i % 251);
    film.Chunk(21, wrapped);
    Bytes later(500, 0x40);
    film.Chunk(21, later);
    film.Frames(1);
    WriteFileBytes(dir_.File("scene1.mm"), film.stream);
    int32_t shown = 0, left = 0;
    ASSERT_EQ(MovieCall(kMovieOpen, "scene1.mm", 56, 32, &shown, &left, 0), kMovieOk);
    int stepsWhileSounding = 0;
    EXPECT_EQ(StepToTheEnd(&shown, &stepsWhileSounding), kMovieEnded);
    EXPECT_EQ(shown, 2);
    Bytes heard = out_.Values();
    Bytes expected = wrapped;
    expected.insert(expected.end(), later.begin(), later.end());
    EXPECT_NE(std::search(heard.begin(), heard.end(), expected.begin(), expected.end()),
              heard.end());
}

}  // namespace
}  // namespace movie_test
