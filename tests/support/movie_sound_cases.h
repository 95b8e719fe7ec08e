// A movie with film sound played by the movie player through the card, in fast mode as a
// headless run plays it; each build's test program includes this once.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "base/settings.h"
#include "movie/movie_player.h"
#include "tests/support/stream_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/film/movie_encoder.h"

namespace audio_test {
namespace {

constexpr int kMovieFrames = 90;       // six seconds at 15 frames a second
constexpr int kLongMovieFrames = 450;  // thirty seconds
constexpr uint32_t kTrackRate = 11000;

std::vector<Nanoseconds> frameTimes;
void NoteFrame(int16_t) { frameTimes.push_back(machine::Machine::Current().Now()); }

class MovieSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        frameTimes.clear();
        machine::StandardPcConfig config;
        config.machine.timeMode = machine::TimeMode::kFast;
        config.machine.gameDir = dir_.path().string();
        config.machine.sound = &out;
        machine::BuildStandardPc(config);
        soundSettings = {0x220, 7, 1, 1};
    }

    void WriteMovie(int frameCount) {
        track.sampleRate = kTrackRate;
        track.samples = FilmSound(size_t(frameCount) * kTrackRate / 15);
        FrameSequence frames;
        frames.width = 32;
        frames.height = 20;
        for (int f = 0; f < frameCount; ++f) {
            Bytes pixels(32 * 20);
            for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(f * 37 + i * 7 + 1);
            frames.frames.push_back(pixels);
        }
        for (int i = 0; i < 768; ++i) frames.palette.push_back(uint8_t(i));
        WriteFileBytes(dir_.File("movie.mm"), EncodeMovie(frames, {}, &track));
    }

    // Plays the movie to its end and gives the card's output.
    std::vector<uint8_t> PlayMovie() {
        int32_t shown = 0, left = 0;
        EXPECT_EQ(MovieCall(kMovieInit, "movie.mm", 56, 32, nullptr, nullptr, 0), kMovieOk);
        MovieAfterFrame = NoteFrame;
        EXPECT_EQ(MovieCall(kMovieOpen, "movie.mm", 56, 32, &shown, &left, 0), kMovieOk);
        while (MovieCall(kMovieStep, nullptr, 56, 32, &shown, &left, 0) == kMovieOk) {
        }
        EXPECT_EQ(MovieCall(kMovieTerm, nullptr, 0, 0, nullptr, nullptr, 0), kMovieOk);
        return out.Values();
    }
    // The frame furthest from its sound: positive when the picture comes after it.
    Nanoseconds WorstFrameOffset(int frameCount) {
        EXPECT_EQ(frameTimes.size(), size_t(frameCount));
        EXPECT_GE(out.played.size(), track.samples.size());
        Nanoseconds worst = 0;
        for (size_t f = 0; f < frameTimes.size(); ++f) {
            // Frame f's sound begins at this sample of the track.
            size_t sample = size_t(uint64_t(f) * kTrackRate / 15);
            if (sample >= out.played.size()) break;
            Nanoseconds offset = frameTimes[f] - out.played[sample].at;
            if (std::abs(offset) > std::abs(worst)) worst = offset;
        }
        return worst;
    }

    test_support::TempDir dir_;
    OutputRecorder out;
    WavSound track;
};

TEST_F(MovieSoundTest, TrackComesOutWholeAndInOrder) {
    WriteMovie(kMovieFrames);
    std::vector<uint8_t> played = PlayMovie();
    ASSERT_GE(played.size(), track.samples.size());
    EXPECT_TRUE(std::equal(track.samples.begin(), track.samples.end(), played.begin()));
    // What follows the track is the rest of the last block, played from old ring contents.
    EXPECT_LT(played.size() - track.samples.size(), kMaxBlockBytes);
}

TEST_F(MovieSoundTest, EachFrameIsShownWithinOneAudioBlockOfItsSound) {
    WriteMovie(kMovieFrames);
    PlayMovie();
    Nanoseconds worst = WorstFrameOffset(kMovieFrames);
    std::printf("largest frame-to-sound offset: %+.1f ms\n", double(worst) / 1e6);
    EXPECT_LE(std::abs(worst), Nanoseconds(kMaxBlockBytes) * kSamplePeriod);
}

// The time constant makes 11000 Hz into 11111 Hz, so the sound runs ahead by 1 %; the
// configured rate correction is what keeps a long film in step.
TEST_F(MovieSoundTest, RateCorrectionKeepsALongFilmInStep) {
    rateCorrection = 100;  // 10900 Hz asked for: 1e6 / 91 us = 10989 Hz played
    WriteMovie(kLongMovieFrames);
    PlayMovie();
    Nanoseconds worst = WorstFrameOffset(kLongMovieFrames);
    std::printf("largest frame-to-sound offset over 30 s: %+.1f ms\n", double(worst) / 1e6);
    EXPECT_LE(std::abs(worst), Nanoseconds(kMaxBlockBytes) * kSamplePeriod);
}

}  // namespace
}  // namespace audio_test
