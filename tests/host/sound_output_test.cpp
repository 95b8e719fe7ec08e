/*
 * Checks the command line's sound options and the WAV files written from the card's samples and
 * the PC speaker. WavWriter is given values with their virtual times: the period between card
 * samples fixes the file's rate, gaps become silence, and the speaker's square wave is added on
 * top. The tests open a file, feed it in order of time, and read the header and the unsigned 8-bit
 * data back by offset; there 0x80 is silence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/speaker_tones.h"
#include "host/host_options.h"
#include "host/wav_writer.h"
#include "machine/machine.h"
#include "tests/host/test_files.h"

namespace host {
namespace {

using machine::kMicrosecond;
using machine::kMillisecond;

// Puts the program's name first, as argv has it. The closing null pointer is not counted in the
// argument count.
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
    // Parts left out keep their defaults: "i10", in lower case, changes the IRQ and leaves port
    // 0x220 and DMA 1. I16 and D4 lie one past their ranges. The card of a refused case is not
    // compared, so it is left empty.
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

// Reads four bytes, lowest first: 67 2B 00 00 is 0x2B67, or 11111. Each goes through uint8_t
// because a signed char of 0x80 or more would fill the upper bits with ones.
uint32_t Le32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 |
           uint32_t(uint8_t(s[at + 2])) << 16 | uint32_t(uint8_t(s[at + 3])) << 24;
}

TEST(WavWriter, SamplesArePlacedAtTheirTimeWithSilenceBetween) {
    testing::TempDir dir;
    const std::string path = dir.File("out.wav");
    {
        WavWriter wav;
        ASSERT_EQ(wav.Open(path), "");
        const machine::Nanoseconds period = 90 * kMicrosecond;
        // A sample's slot is its time divided by the period. Slots 0 to 2, 5 and 6 get no sample
        // and are filled with 0x80; the last sample, at 640 us, is 10 us late and still falls in
        // slot 7. That makes 8 bytes.
        wav.Sample(3 * period, 0x10, period);
        wav.Sample(4 * period, 0x20, period);
        wav.Sample(7 * period + 10 * kMicrosecond, 0x30, period);
        EXPECT_EQ(wav.Close(), "");
    }
    std::string file = testing::ReadFile(path);
    ASSERT_EQ(file.size(), 44u + 8);
    EXPECT_EQ(file.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 + 8 - 8.
    EXPECT_EQ(Le32(file, 4), 36u + 8);
    EXPECT_EQ(file.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le32(file, 24), 11111u);  // samples per second
    EXPECT_EQ(Le32(file, 28), 11111u);
    EXPECT_EQ(Le32(file, 32), 0x00080001u);  // one byte a sample, 8 bits
    EXPECT_EQ(file.substr(36, 4), "data");
    EXPECT_EQ(Le32(file, 40), 8u);
    EXPECT_EQ(file.substr(44), std::string("\x80\x80\x80\x10\x20\x80\x80\x30", 8));
}

TEST(WavWriter, FileLeftUnclosedPlaysUpToItsLastWholeSecond) {
    testing::TempDir dir;
    const std::string path = dir.File("cut.wav");
    WavWriter wav;
    ASSERT_EQ(wav.Open(path), "");
    const machine::Nanoseconds period = 90 * kMicrosecond;  // 11111 Hz
    // 25000 samples are 2.25 seconds, so a header brought up to date each second must count at
    // least 2 x 11111. Each byte holds its index modulo 256, which shows whether a sample is in
    // its place.
    for (int i = 0; i < 25000; ++i) wav.Sample(i * period, uint8_t(i), period);
    // As the watchdog leaves it: the process ends without closing the file.
    std::string file = testing::ReadFile(path);
    const uint32_t counted = Le32(file, 40);
    EXPECT_GE(counted, 2u * 11111u);
    EXPECT_EQ(Le32(file, 4), 36u + counted);
    ASSERT_GE(file.size(), 44u + counted);
    EXPECT_EQ(uint8_t(file[44 + counted - 1]), uint8_t(counted - 1));
    EXPECT_EQ(wav.Close(), "");
}

TEST(WavWriter, TonePlayerOnAMachineWithoutACardIsASquareWaveAt11025Hz) {
    testing::TempDir dir;
    const std::string path = dir.File("beep.wav");
    {
        // Declared before the machine that gets a pointer to it, so it is destroyed after it.
        WavWriter wav;
        ASSERT_EQ(wav.Open(path), "");
        machine::MachineSettings settings;
        settings.timeMode = machine::TimeMode::kManual;
        settings.sound = &wav;
        machine::Machine m(settings);
        const machine::Nanoseconds unit = 10 * kMillisecond;
        m.AdvanceTo(100 * kMillisecond);
        // StepTones returns how many units of 10 ms to let pass before the next step; currentTone
        // becomes null when the tones are over.
        StartTones(kBeepTones);
        while (currentTone) m.AdvanceTo(m.Now() + StepTones(&currentTone) * unit);
        EXPECT_EQ(wav.Close(), "");
    }
    std::string file = testing::ReadFile(path);
    ASSERT_GT(file.size(), 44u);
    EXPECT_EQ(Le32(file, 24), 11025u);
    const std::string data = file.substr(44);
    // Silence for 100 ms, 50 ms of the tone at a quarter of full scale, and the file ends
    // where the speaker went off.
    EXPECT_EQ(data.find_first_not_of('\x80'), 1103u);
    // 100 ms at 11025 Hz is 1102.5 samples and 150 ms is 1653.75; both round up, to a first tone
    // sample at 1103 and an end at 1654.
    EXPECT_EQ(data.size(), 1654u);
    int rises = 0;
    for (size_t i = 1103; i < data.size(); ++i) {
        ASSERT_TRUE(data[i] == '\xA0' || data[i] == '\x60') << i;
        // Counts steps from low to high, one for each cycle: 880 x 0.05 = 44, give or take one cut
        // off at the ends.
        rises += i > 1103 && data[i - 1] == '\x60' && data[i] == '\xA0';
    }
    EXPECT_NEAR(rises, 44, 1);  // 880 Hz for 50 ms
}

TEST(WavWriter, SpeakerIsAddedToTheCardWhoseRateTheFileKeeps) {
    testing::TempDir dir;
    const std::string path = dir.File("out.wav");
    const machine::Nanoseconds period = 100 * kMicrosecond;
    {
        WavWriter wav;
        ASSERT_EQ(wav.Open(path), "");
        // At 1000 Hz a cycle is ten samples of 100 us: five raised by 0x20, then five lowered by
        // it. Slot 2 becomes 0x90 + 0x20 = 0xB0 and slot 7 becomes 0x90 - 0x20 = 0x70. From slot 8
        // the speaker is off, leaving 0x80 and then the card's own 0x90.
        wav.Speaker(0, 1000);  // before the card's first sample: its rate is not yet known
        wav.Sample(2 * period, 0x90, period);
        wav.Sample(7 * period, 0x90, period);
        wav.Speaker(8 * period, 0);
        wav.Sample(9 * period, 0x90, period);
        EXPECT_EQ(wav.Close(), "");
    }
    std::string file = testing::ReadFile(path);
    EXPECT_EQ(Le32(file, 24), 10000u);
    EXPECT_EQ(file.substr(44),
              std::string("\xA0\xA0\xB0\xA0\xA0\x60\x60\x70\x80\x90", 10));
}

TEST(WavWriter, UnwritablePathIsReported) {
    WavWriter wav;
    EXPECT_NE(wav.Open("/nonexistent-dir/out.wav"), "");
}


// A card that never plays still leaves a WAV that players take (the speaker's 11025 Hz);
// a write that fails is heard when it happens, with the file and the reason, and nothing
// more is written.
TEST(WavWriter, SilentRunGivesAValidFileAndAFailedWriteIsReportedOnce) {
    testing::TempDir dir;
    const std::string path = dir.File("silent.wav");
    {
        WavWriter wav;
        ASSERT_EQ(wav.Open(path), "");
        EXPECT_EQ(wav.Close(), "");
    }
    std::string file = testing::ReadFile(path);
    // Just the header, with no data behind it.
    ASSERT_EQ(file.size(), 44u);
    EXPECT_EQ(Le32(file, 24), 11025u);
    EXPECT_EQ(Le32(file, 28), 11025u);

    // Must outlive the writer, whose callback holds a reference to it.
    std::vector<std::string> heard;
    WavWriter full([&heard](const std::string& error) { heard.push_back(error); });
    // Linux lets this device be opened, but each write to it fails for want of space.
    ASSERT_EQ(full.Open("/dev/full"), "");
    const machine::Nanoseconds period = 125 * kMicrosecond;
    // 2.5 seconds of samples, enough for a write to fail before Close. The callback's text names
    // the file, while Close returns the reason alone and does not call back again.
    for (int i = 0; i < 20000; ++i) full.Sample(i * period, 128, period);
    const std::string reason = "cannot write: No space left on device";
    EXPECT_EQ(heard, std::vector<std::string>{"/dev/full: " + reason});
    EXPECT_EQ(full.Close(), reason);
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace host
