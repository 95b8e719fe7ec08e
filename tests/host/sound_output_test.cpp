#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_options.h"
#include "host/wav_writer.h"
#include "test_files.h"

namespace host {
namespace {

using machine::kMicrosecond;

CommandLine Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "game1");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return ParseCommandLine(int(args.size()), argv.data());
}

TEST(SoundOptions, CardSettingsAreTakenOrRefusedWithWhatWasExpected) {
    struct Case {
        std::vector<std::string> args;
        SoundCardOption card;
        std::string error;
    };
    const std::string expected =
        "expected A<hex port>,I<irq 0-15>,D<dma 0-3>, e.g. A220,I7,D1";
    const Case cases[] = {
        {{}, {true, 0x220, 7, 1}, ""},
        {{"--sb", "A240,I5,D3"}, {true, 0x240, 5, 3}, ""},
        {{"--sb", "i10"}, {true, 0x220, 10, 1}, ""},
        {{"--no-sb"}, {false, 0x220, 7, 1}, ""},
        {{"--sb", "A22G"}, {}, "--sb A22G: " + expected},
        {{"--sb", "A0"}, {}, "--sb A0: " + expected},
        {{"--sb", "I16"}, {}, "--sb I16: " + expected},
        {{"--sb", "D4"}, {}, "--sb D4: " + expected},
        {{"--sb", "A220,,D1"}, {}, "--sb A220,,D1: " + expected},
        {{"--sb", "T1"}, {}, "--sb T1: " + expected},
        {{"--audio-out"}, {}, "--audio-out needs a value: FILE.wav"},
    };
    for (const Case& c : cases) {
        CommandLine line = Parse(c.args);
        EXPECT_EQ(line.error, c.error) << ::testing::PrintToString(c.args);
        if (c.error.empty()) {
            EXPECT_EQ(line.options.soundCard, c.card) << ::testing::PrintToString(c.args);
        }
    }
    EXPECT_EQ(Parse({"--audio-out", "x.wav"}).options.audioOut, "x.wav");
}

uint32_t Le32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 |
           uint32_t(uint8_t(s[at + 2])) << 16 | uint32_t(uint8_t(s[at + 3])) << 24;
}

TEST(WavWriter, SamplesArePlacedAtTheirTimeWithSilenceBetween) {
    testing::TempDir dir;
    const std::string path = dir / "out.wav";
    {
        WavWriter wav;
        ASSERT_EQ(wav.Open(path), "");
        const machine::Nanoseconds period = 90 * kMicrosecond;
        wav.Sample(3 * period, 0x10, period);
        wav.Sample(4 * period, 0x20, period);
        wav.Sample(7 * period + 10 * kMicrosecond, 0x30, period);
        EXPECT_EQ(wav.Close(), "");
    }
    std::string file = testing::ReadFile(path);
    ASSERT_EQ(file.size(), 44u + 8);
    EXPECT_EQ(file.substr(0, 4), "RIFF");
    EXPECT_EQ(Le32(file, 4), 36u + 8);
    EXPECT_EQ(file.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le32(file, 24), 11111u);  // samples per second
    EXPECT_EQ(Le32(file, 28), 11111u);
    EXPECT_EQ(Le32(file, 32), 0x00080001u);  // one byte a sample, 8 bits
    EXPECT_EQ(file.substr(36, 4), "data");
    EXPECT_EQ(Le32(file, 40), 8u);
    EXPECT_EQ(file.substr(44), std::string("\x80\x80\x80\x10\x20\x80\x80\x30", 8));
}

TEST(WavWriter, UnwritablePathIsReported) {
    WavWriter wav;
    EXPECT_NE(wav.Open("/nonexistent-dir/out.wav"), "");
}

}  // namespace
}  // namespace host
