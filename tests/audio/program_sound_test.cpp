// The games' programs run headless with the card's output written as WAV: the film's sound
// the same from both DMA builds, and a silent film when the card is missing or miswired.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/asset_set.h"
#include "tests/support/game_files.h"
#include "tools/film/movie_encoder.h"

namespace {

using test_support::ConfigLines;
using test_support::ProgramResult;
using test_support::RunProgram;
using test_support::RunTool;
using test_support::TempDir;

constexpr uint8_t kSilence = 0x80;
constexpr int kFrames = 45;  // three seconds at 15 frames a second
constexpr size_t kWavHeader = 44;

// An 11000 Hz track that never holds the silence value, so that the silence the WAV file
// keeps time with can be told from the film's sound.
std::vector<uint8_t> Track() {
    std::vector<uint8_t> samples(size_t(kFrames) * 11000 / 15);
    uint32_t x = 99;
    for (uint8_t& s : samples) {
        x = x * 1103515245u + 12345u;
        s = uint8_t(x >> 23);
        if (s == kSilence) s = kSilence + 1;
    }
    return samples;
}

Bytes MovieWithTrack(const std::vector<uint8_t>& track) {
    FrameSequence frames;
    frames.width = 16;
    frames.height = 8;
    for (int f = 0; f < kFrames; ++f) frames.frames.push_back(Bytes(16 * 8, uint8_t(20 + f)));
    for (int i = 0; i < 768; ++i) frames.palette.push_back(uint8_t(i / 3));
    WavSound sound{11000, track};
    return EncodeMovie(frames, {}, &sound);
}

// A game whose one scene plays a movie with the track to its end.
void WriteGameWithFilmSound(const TempDir& dir, const std::vector<uint8_t>& track) {
    ConfigLines config;
    dir.Write("DUSKRA.CFG", test_support::ConfigText(config));
    dir.Write(config.scene, "SCENE scene1 1 2000\n;\nSTART scene1\nEND\n");
    test_support::WriteAssetSet(dir);
    WriteFileBytes(dir.File(config.library), BuildLibrary({{"scene1.mm", MovieWithTrack(track)}}));
    test_support::WriteAssetSet(dir);
}

// The samples of the WAV file's data that are not the silence between them.
std::vector<uint8_t> SoundOf(const std::string& wav) {
    std::vector<uint8_t> sound;
    for (size_t i = kWavHeader; i < wav.size(); ++i)
        if (uint8_t(wav[i]) != kSilence) sound.push_back(uint8_t(wav[i]));
    return sound;
}

ProgramResult RunWithAudioOut(const char* program, const TempDir& dir, const std::string& wav,
                              std::vector<std::string> hostArgs = {}) {
    hostArgs.insert(hostArgs.end(), {"--audio-out", wav});
    return RunProgram(program, dir, hostArgs);
}

TEST(ProgramSound, BothDmaBuildsPlayTheSameFilmSound) {
    const std::vector<uint8_t> track = Track();
    TempDir dir, outputs;
    WriteGameWithFilmSound(dir, track);
    std::vector<uint8_t> heard[2];
    const char* programs[2] = {"game1", "game1b"};
    for (int i = 0; i < 2; ++i) {
        ProgramResult r = RunWithAudioOut(programs[i], dir, outputs.File("out.wav"));
        ASSERT_EQ(r.status, 0) << programs[i] << "\n" << r.out << r.err;
        heard[i] = SoundOf(outputs.Read("out.wav"));
        ASSERT_GE(heard[i].size(), track.size()) << programs[i];
        // The auto-initialised build may play the rest of its last block from old contents.
        heard[i].resize(track.size());
    }
    EXPECT_TRUE(heard[0] == heard[1]);
    EXPECT_TRUE(heard[0] == track);
}

// The card's samples come in batches between its events: the file must not show it.
TEST(ProgramSound, FastRunsWriteTheSameSoundFileEveryTime) {
    TempDir dir, outputs;
    WriteGameWithFilmSound(dir, Track());
    std::string written[2];
    for (std::string& wav : written) {
        ASSERT_EQ(RunWithAudioOut("game1", dir, outputs.File("out.wav")).status, 0);
        wav = outputs.Read("out.wav");
    }
    EXPECT_GT(written[0].size(), kWavHeader + Track().size());
    EXPECT_TRUE(written[0] == written[1]);
}

TEST(ProgramSound, FilmPlaysSilentlyAndTheGameRunsOnWithoutAWorkingCard) {
    TempDir dir, outputs;
    WriteGameWithFilmSound(dir, Track());
    const std::vector<std::vector<std::string>> machines = {
        {"--no-sb"}, {"--sb", "A220,I5,D1"}, {"--sb", "A240,I7,D1"}};
    for (const auto& card : machines) {
        ProgramResult r = RunWithAudioOut("game1", dir, outputs.File("out.wav"), card);
        EXPECT_EQ(r.status, 0) << card[0] << "\n" << r.out << r.err;
        EXPECT_TRUE(SoundOf(outputs.Read("out.wav")).empty()) << ::testing::PrintToString(card);
    }
}

TEST(ProgramSound, MovieToolRendersTheFilmSoundToo) {
    const std::vector<uint8_t> track = Track();
    TempDir dir;
    WriteFileBytes(dir.File("m.mm"), MovieWithTrack(track));
    ProgramResult render = RunTool("mmtool render " + dir.File("m.mm") + " --out " +
                                   dir.File("pictures") + " --audio-out " + dir.File("m.wav"));
    ASSERT_EQ(render.status, 0) << render.err;
    std::vector<uint8_t> heard = SoundOf(dir.Read("m.wav"));
    ASSERT_GE(heard.size(), track.size());
    EXPECT_TRUE(std::equal(track.begin(), track.end(), heard.begin()));
}

}  // namespace
