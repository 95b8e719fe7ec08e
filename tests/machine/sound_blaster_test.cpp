/*
 * Drives the sound card and the FM chip's first timer through their ports, as a guest program
 * would, and checks what comes out. A playback test fills memory, programs DMA channel 1, sends
 * rate and length to the DSP and then moves time on; the DSP fetches bytes over DMA and hands them
 * to the recorder. Nothing plays until the test waits, since port accesses take no time in this
 * mode.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machine/hardware/dma.h"
#include "machine/hardware/fm_chip.h"
#include "machine/hardware/pic.h"
#include "machine/hardware/sound_blaster.h"
#include "machine/sound_sink.h"
#include "tests/machine/machine_fixture.h"
#include "tests/support/dma_programming.h"

namespace machine::test {
namespace {

using test_support::ProgramDmaChannel1;

// Keeps three parallel lists: entry i of each belongs to the same sample.
struct Recorder final : SoundSink {
    void Sample(Nanoseconds at, uint8_t value, Nanoseconds period) override {
        times.push_back(at);
        values.push_back(value);
        periods.push_back(period);
    }
    std::vector<Nanoseconds> times;
    std::vector<uint8_t> values;
    std::vector<Nanoseconds> periods;
};

// A card at 220h, IRQ 5, DMA 1 in a manual-time machine; the test moves time itself.
class SoundBlasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m = MakeMachine();
        dma = std::make_unique<DmaController>(*m, kStandardPc.dma);
        dsp = std::make_unique<SoundBlasterDsp>(*m, *dma, DspWiring{0x220, 5, 1});
        dsp->SetSink(&out);
        m->Cli();  // interrupts stay pending where the test can see them
    }
    void Wait(Nanoseconds t) { m->AdvanceTo(m->Now() + t); }
    void Send(std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes) m->Out(0x22C, b);
    }
    // Bit 5 is IRQ 5, the line the DSP is wired to in SetUp.
    bool IrqRequested() { return (m->pic().Requests(0) & 0x20) != 0; }
    // Byte i holds i + 1, so a recorded value tells which byte was fetched: 3 is the third.
    void FillMemory(uint32_t linear, int n) {
        for (int i = 0; i < n; ++i) m->mem().Write8(linear + i, uint8_t(i + 1));
    }

    // Declared in building order: destruction runs backwards, so the DSP goes before the DMA
    // controller and the machine it was built on.
    std::unique_ptr<Machine> m;
    std::unique_ptr<DmaController> dma;
    std::unique_ptr<SoundBlasterDsp> dsp;
    Recorder out;
};

TEST_F(SoundBlasterTest, ResetPulseIsAnsweredWithAAh) {
    EXPECT_EQ(m->In(0x22E) & 0x80, 0);  // nothing to read before a reset
    m->Out(0x226, 1);
    EXPECT_EQ(m->In(0x22C) & 0x80, 0x80);  // busy while held in reset
    m->Out(0x226, 0);
    Wait(20 * kMicrosecond);
    EXPECT_EQ(m->In(0x22E) & 0x80, 0x80);
    EXPECT_EQ(m->In(0x22A), 0xAA);
    EXPECT_EQ(m->In(0x22E) & 0x80, 0);
}

TEST_F(SoundBlasterTest, IdentificationGivesTheComplementOfTheNextByte) {
    // The reply is FFh - 3Ch = C3h, ready without a wait.
    Send({0xE0, 0x3C});
    EXPECT_EQ(m->In(0x22A), 0xC3);
}

TEST_F(SoundBlasterTest, InterruptCommandRaisesTheLineUntilStatusIsRead) {
    Send({0xF2});
    Wait(50 * kMicrosecond);
    EXPECT_TRUE(IrqRequested());
    m->In(0x22E);
    EXPECT_FALSE(IrqRequested());
}

TEST_F(SoundBlasterTest, SingleCycleOutputPlaysAtTheTimeConstantsRateAndInterruptsAtTheEnd) {
    FillMemory(0x30000, 8);
    ProgramDmaChannel1(*m, 0x30000, 7, 0x49);
    // Time constant 166 gives 256 - 166 = 90 us a sample, and the length is sent less one. The DMA
    // count of 7 allows 8 bytes, so it is the DSP's own length that ends playback after 4.
    Send({0xD1, 0x40, 166, 0x14, 3, 0});  // 4 bytes at 1e6 / 90 Hz
    Nanoseconds start = m->Now();
    // 271 us covers the samples at 90, 180 and 270 us but not the last, at 360 us.
    Wait(3 * 90 * kMicrosecond + kMicrosecond);
    EXPECT_FALSE(IrqRequested());
    Wait(kMillisecond);
    ASSERT_EQ(out.values, (std::vector<uint8_t>{1, 2, 3, 4}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out.times[i], start + (i + 1) * 90 * kMicrosecond);
    EXPECT_EQ(out.periods[0], 90 * kMicrosecond);
    EXPECT_TRUE(IrqRequested());
    EXPECT_FALSE(dsp->Playing());
}

TEST_F(SoundBlasterTest, AutoInitOutputRepeatsBlocksOverTheDmaRingUntilHalted) {
    FillMemory(0x30000, 6);
    ProgramDmaChannel1(*m, 0x30000, 5, 0x59);
    Send({0xD1, 0x40, 131, 0x48, 1, 0, 0x1C});  // blocks of 2 at 8000 Hz
    int interrupts = 0;
    for (int i = 0; i < 8; ++i) {
        Wait(125 * kMicrosecond);
        // Reading 22Eh drops the request, so the next block's end counts anew: 8 samples in blocks
        // of 2 make 4.
        if (IrqRequested()) {
            ++interrupts;
            m->In(0x22E);
        }
    }
    EXPECT_EQ(out.values, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 1, 2}));
    EXPECT_EQ(interrupts, 4);
    Send({0xD0});
    Wait(kMillisecond);
    EXPECT_EQ(out.values.size(), 8u);
}

TEST_F(SoundBlasterTest, SpeakerOffSendsSilenceInPlaceOfTheSamples) {
    FillMemory(0x30000, 2);
    ProgramDmaChannel1(*m, 0x30000, 1, 0x49);
    Send({0xD3, 0x40, 166, 0x14, 1, 0});
    Wait(kMillisecond);
    // 80h is the midpoint of unsigned 8-bit sound; memory holds 1 and 2.
    EXPECT_EQ(out.values, (std::vector<uint8_t>{0x80, 0x80}));
}

TEST_F(SoundBlasterTest, MaskedChannelHoldsPlaybackBack) {
    FillMemory(0x30000, 2);
    ProgramDmaChannel1(*m, 0x30000, 1, 0x49);
    // Bit 2 sets the mask and the low two bits pick the channel: 05h masks channel 1, 01h frees
    // it.
    m->Out(0x0A, 0x05);
    Send({0xD1, 0x40, 166, 0x14, 1, 0});
    Wait(kMillisecond);
    EXPECT_TRUE(out.values.empty());
    m->Out(0x0A, 0x01);
    Wait(kMillisecond);
    EXPECT_EQ(out.values, (std::vector<uint8_t>{1, 2}));
}

TEST_F(SoundBlasterTest, ResetStopsPlayback) {
    FillMemory(0x30000, 16);
    ProgramDmaChannel1(*m, 0x30000, 15, 0x49);
    Send({0xD1, 0x40, 166, 0x14, 15, 0});
    Wait(200 * kMicrosecond);
    m->Out(0x226, 1);
    m->Out(0x226, 0);
    Wait(2 * kMillisecond);
    // Samples came at 90 and 180 us; the other 14 would have followed by 1440 us, well inside the
    // wait.
    EXPECT_EQ(out.values.size(), 2u);
}

TEST(FmChip, TimerOneSetsItsFlagAndTheInterruptBitOnlyWhenUnmasked) {
    auto m = MakeMachine();
    FmChip fm(*m, 0x228);
    auto write = [&](uint8_t reg, uint8_t value) {
        m->Out(0x228, reg);
        m->Out(0x229, value);
    };
    write(0x04, 0x60);
    write(0x04, 0x80);
    EXPECT_EQ(m->In(0x228) & 0xE0, 0x00);
    // The timer counts up from FFh in 80 us steps, so a single step overflows it: no flag at 79
    // us, flag at 81 us.
    write(0x02, 0xFF);
    write(0x04, 0x21);
    m->AdvanceTo(m->Now() + 79 * kMicrosecond);
    EXPECT_EQ(m->In(0x228) & 0xE0, 0x00);
    m->AdvanceTo(m->Now() + 2 * kMicrosecond);
    // Bit 6 is timer 1's flag, bit 7 the interrupt bit.
    EXPECT_EQ(m->In(0x228) & 0xE0, 0xC0);
    write(0x04, 0x80);
    EXPECT_EQ(m->In(0x228) & 0xE0, 0x00);
    write(0x04, 0x61);  // running but masked: the flag stays down
    m->AdvanceTo(m->Now() + kMillisecond);
    EXPECT_EQ(m->In(0x228) & 0xE0, 0x00);
}

}  // namespace
}  // namespace machine::test
