#include <gtest/gtest.h>

#include <vector>

#include "machine/bios/bios.h"
#include "machine/hardware/pic.h"
#include "machine/sound_sink.h"
#include "tests/machine/machine_fixture.h"

namespace machine::test {
namespace {

// The playback clock as the engine computes it from the read-back (tick base 0): the high
// word counts BIOS ticks, the low word the position in the current tick.
uint32_t PlaybackClock(Machine& m) {
    uint16_t saved = m.SaveFlags();
    m.Cli();
    uint16_t low = 0;
    for (;;) {
        ReadBack rb = ReadBackChannel0(m);
        if (MasterRequests(m) & 1) {
            low = 0xFFFF;
            break;
        }
        if (rb.status & 0x40) continue;
        low = uint16_t(uint16_t(~rb.count) >> 1);
        low = (rb.status & 0x80) ? uint16_t(low & 0x7FFF) : uint16_t(low | 0x8000);
        break;
    }
    uint16_t high = uint16_t(m.bios().TickCount());
    m.RestoreFlags(saved);
    return (uint32_t(high) << 16) | low;
}

TEST(Pit, Channel0CountFallsByTwoTwicePerPeriodWithOutputHighInFirstHalf) {
    auto m = MakeMachine();
    m->Cli();
    struct Case {
        int64_t tick;
        uint16_t count;
        bool outputHigh;
    };
    const Case cases[] = {
        {0, 0x0000, true},      {1, 0xFFFE, true},       {100, 0xFF38, true},
        {32767, 0x0002, true},  {32768, 0x0000, false},  {32769, 0xFFFE, false},
        {65535, 0x0002, false}, {65536, 0x0000, true},   {65537, 0xFFFE, true},
        {98304, 0x0000, false}, {131071, 0x0002, false}, {131072, 0x0000, true},
    };
    for (const Case& c : cases) {
        AdvanceToTick(*m, c.tick);
        ReadBack rb = ReadBackChannel0(*m);
        EXPECT_EQ(rb.count, c.count) << "tick " << c.tick;
        EXPECT_EQ((rb.status & 0x80) != 0, c.outputHigh) << "tick " << c.tick;
        // Mode 3, low then high byte, binary; no count waiting to be loaded.
        EXPECT_EQ(rb.status & 0x7F, 0x36) << "tick " << c.tick;
    }
}

TEST(Pit, IrqAtPeriodEndIsPendingThroughOcw3BeforeTheBiosCountsIt) {
    auto m = MakeMachine();
    m->Cli();
    AdvanceToTick(*m, kTicksPerPeriod - 1);
    EXPECT_EQ(MasterRequests(*m) & 1, 0);
    AdvanceToTick(*m, kTicksPerPeriod);
    EXPECT_EQ(MasterRequests(*m) & 1, 1);
    EXPECT_EQ(m->bios().TickCount(), 0u);
    ReadBack rb = ReadBackChannel0(*m);
    EXPECT_EQ(rb.count, 0x0000);
    EXPECT_NE(rb.status & 0x80, 0);

    m->Sti();
    EXPECT_EQ(m->bios().TickCount(), 1u);
    EXPECT_EQ(MasterRequests(*m) & 1, 0);
    AdvanceToTick(*m, 3 * kTicksPerPeriod);
    EXPECT_EQ(m->bios().TickCount(), 3u);
}

TEST(Pit, PlaybackClockAdvancesOneUnitPerInputClockAcrossPeriods) {
    auto m = MakeMachine();
    AdvanceToTick(*m, 5);
    const uint32_t first = PlaybackClock(*m);
    // Step by an odd stride over three periods and the IRQs between them. The instants at
    // which the output flips show a one-clock glitch on the real part too, so skip them.
    for (int64_t tick = 5; tick < 3 * kTicksPerPeriod; tick += 1013) {
        if (tick % (kTicksPerPeriod / 2) == 0) continue;
        AdvanceToTick(*m, tick);
        EXPECT_EQ(PlaybackClock(*m) - first, uint32_t(tick - 5)) << "tick " << tick;
    }
}

TEST(Pit, PlaybackClockWithPendingTickGivesLowWordFFFFAndTheUncountedTicks) {
    auto m = MakeMachine();
    AdvanceToTick(*m, 2 * kTicksPerPeriod - 10);
    m->Cli();
    AdvanceToTick(*m, 2 * kTicksPerPeriod + 10);
    EXPECT_EQ(PlaybackClock(*m), 0x0001FFFFu);
    m->Sti();
    AdvanceToTick(*m, 2 * kTicksPerPeriod + 11);
    EXPECT_EQ(PlaybackClock(*m), 0x0002000Au);
}

TEST(Pit, NullCountHoldsFromTheWriteUntilTheNextInputClock) {
    auto m = MakeMachine();
    m->Cli();
    AdvanceToTick(*m, 1000);
    m->Out(0x43, 0x36);  // channel 0, low then high, mode 3
    EXPECT_NE(ReadBackChannel0(*m).status & 0x40, 0);
    m->Out(0x40, 0x00);
    m->Out(0x40, 0x10);  // 1000h
    EXPECT_NE(ReadBackChannel0(*m).status & 0x40, 0);
    AdvanceToTick(*m, 1001);
    ReadBack rb = ReadBackChannel0(*m);
    EXPECT_EQ(rb.status & 0x40, 0);
    EXPECT_EQ(rb.count, 0x1000);
    // The new divisor sets the IRQ period: the next request comes 1000h clocks on.
    AdvanceToTick(*m, 1001 + 0x1000 - 1);
    EXPECT_EQ(MasterRequests(*m) & 1, 0);
    AdvanceToTick(*m, 1001 + 0x1000);
    EXPECT_EQ(MasterRequests(*m) & 1, 1);
}

TEST(Pit, CounterLatchHoldsTheCountUntilBothBytesAreRead) {
    auto m = MakeMachine();
    m->Cli();
    AdvanceToTick(*m, 100);
    m->Out(0x43, 0x00);  // latch channel 0
    AdvanceToTick(*m, 150);
    m->Out(0x43, 0x00);  // ignored: the first latch has not been read
    EXPECT_EQ(m->In(0x40), 0x38);
    AdvanceToTick(*m, 200);
    EXPECT_EQ(m->In(0x40), 0xFF);  // FF38h = 65536 - 2 * 100
    // Without a latch the reads follow the running count.
    uint8_t low = m->In(0x40);
    uint8_t high = m->In(0x40);
    EXPECT_EQ(low | (high << 8), 65536 - 2 * 200);
}

TEST(Pit, SpeakerSoundsOnlyWithGateAndDataBitsAndSquareWave) {
    auto m = MakeMachine();
    m->Out(0x43, 0xB6);  // channel 2, low then high, mode 3
    m->Out(0x42, uint8_t(1193));
    m->Out(0x42, uint8_t(1193 >> 8));
    EXPECT_EQ(m->pit().SpeakerFrequency(), 0.0);
    m->Out(0x61, uint8_t(m->In(0x61) | 3));
    EXPECT_NEAR(m->pit().SpeakerFrequency(), 1000.15, 0.01);
    m->Out(0x61, uint8_t(m->In(0x61) & ~2));
    EXPECT_EQ(m->pit().SpeakerFrequency(), 0.0);
}

TEST(Pit, Port61hKeepsItsBitsAndShowsChannel2sOutputAndTheRefreshToggle) {
    auto m = MakeMachine();
    m->Out(0x43, 0xB6);  // channel 2, mode 3, counting from tick 1
    m->Out(0x42, uint8_t(1000));
    m->Out(0x42, uint8_t(1000 >> 8));
    m->Out(0x61, 0x01);  // the gate alone lets nothing through to the speaker
    EXPECT_EQ(m->pit().SpeakerFrequency(), 0.0);
    AdvanceToTick(*m, 1);
    EXPECT_EQ(m->In(0x61) & 0x2F, 0x21);  // the output is high in the first half
    AdvanceToTick(*m, 1 + 600);
    EXPECT_EQ(m->In(0x61) & 0x2F, 0x01);
    m->AdvanceTo(15 * kMicrosecond * ((m->Now() / (15 * kMicrosecond)) | 1));
    EXPECT_EQ(m->In(0x61) & 0x10, 0x10);
    m->AdvanceTo(m->Now() + 15 * kMicrosecond);
    EXPECT_EQ(m->In(0x61) & 0x10, 0x00);
}

TEST(Pit, EachChangeOfTheSpeakerToneReachesTheSoundSinkOnceWithItsTime) {
    struct Heard final : SoundSink {
        void Sample(Nanoseconds, uint8_t, Nanoseconds) override {}
        void Speaker(Nanoseconds at, double hz) override { tones.push_back({at, hz}); }
        std::vector<std::pair<Nanoseconds, double>> tones;
    } heard;
    MachineSettings settings;
    settings.timeMode = TimeMode::kManual;
    settings.sound = &heard;
    Machine m(settings);
    auto load = [&](uint16_t divisor) {
        m.Out(0x42, uint8_t(divisor));
        m.Out(0x42, uint8_t(divisor >> 8));
    };
    m.Out(0x43, 0xB6);
    load(1193);  // the gate is still shut: nothing is heard
    m.AdvanceTo(m.Now() + kMillisecond);
    m.Out(0x61, uint8_t(m.In(0x61) | 3));
    const Nanoseconds on = m.Now();
    m.Out(0x61, uint8_t(m.In(0x61) | 3));  // already on
    m.AdvanceTo(m.Now() + kMillisecond);
    m.Out(0x42, uint8_t(2386));  // half a count changes nothing yet
    m.Out(0x42, uint8_t(2386 >> 8));
    const Nanoseconds lower = m.Now();
    m.Out(0x61, uint8_t(m.In(0x61) & ~3));
    const Nanoseconds off = m.Now();
    ASSERT_EQ(heard.tones.size(), 3u);
    EXPECT_EQ(heard.tones[0].first, on);
    EXPECT_NEAR(heard.tones[0].second, 1000.15, 0.01);
    EXPECT_EQ(heard.tones[1].first, lower);
    EXPECT_NEAR(heard.tones[1].second, 500.08, 0.01);
    EXPECT_EQ(heard.tones[2], std::make_pair(off, 0.0));
}

}  // namespace
}  // namespace machine::test
