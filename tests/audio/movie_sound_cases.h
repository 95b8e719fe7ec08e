// A movie with film sound played by the movie player through the card, in fast mode as a
// headless run plays it; each build's test program includes this once.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "movie/movie_player.h"
#include "tests/audio/stream_fixture.h"
#include "tools/movie_encoder.h"

namespace audio_test {
namespace {

constexpr int kMovieFrames = 90;  // six seconds at 15 frames a second
constexpr uint32_t kTrackRate = 11000;

std::vector<Nanoseconds> frameTimes;
void NoteFrame(int16_t) { frameTimes.push_back(machine::Machine::Current().Now()); }

class MovieSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "movie_sound_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        frameTimes.clear();
        machine::StandardPcConfig config;
        config.machine.timeMode = machine::TimeMode::kFast;
        config.machine.gameDir = dir_.string();
        config.soundBlaster.sink = &out;
        machine::BuildStandardPc(config);
        soundSettings = {0x220, 7, 1, 1};

        track.sampleRate = kTrackRate;
        track.samples = FilmSound(size_t(kMovieFrames) * kTrackRate / 15);
        FrameSequence frames;
        frames.width = 32;
        frames.height = 20;
        for (int f = 0; f < kMovieFrames; ++f) {
            Bytes pixels(32 * 20);
            for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(f * 37 + i * 7 + 1);
            frames.frames.push_back(pixels);
        }
        for (int i = 0; i < 768; ++i) frames.palette.push_back(uint8_t(i));
        WriteFileBytes((dir_ / "movie.mm").string(), EncodeMovie(frames, {}, &track));
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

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

    std::filesystem::path dir_;
    OutputRecorder out;
    WavSound track;
};

TEST_F(MovieSoundTest, TrackComesOutWholeAndInOrder) {
    std::vector<uint8_t> played = PlayMovie();
    ASSERT_GE(played.size(), track.samples.size());
    EXPECT_TRUE(std::equal(track.samples.begin(), track.samples.end(), played.begin()));
    // What follows the track is the rest of the last block, played from old ring contents.
    EXPECT_LT(played.size() - track.samples.size(), kMaxBlockBytes);
}

TEST_F(MovieSoundTest, EachFrameIsShownWithinOneAudioBlockOfItsSound) {
    PlayMovie();
    ASSERT_EQ(frameTimes.size(), size_t(kMovieFrames));
    ASSERT_GE(out.played.size(), track.samples.size());
    Nanoseconds worst = 0;
    for (int f = 0; f < kMovieFrames; ++f) {
        // Frame f's sound begins at this sample of the track.
        size_t sample = size_t(uint64_t(f) * kTrackRate / 15);
        Nanoseconds offset = frameTimes[size_t(f)] - out.played[sample].at;
        if (std::abs(offset) > std::abs(worst)) worst = offset;
    }
    // Reported for the record: positive when the picture comes after its sound.
    std::printf("largest frame-to-sound offset: %+.1f ms\n", double(worst) / 1e6);
    EXPECT_LE(std::abs(worst), Nanoseconds(kMaxBlockBytes) * kSamplePeriod);
}

}  // namespace
}  // namespace audio_test
