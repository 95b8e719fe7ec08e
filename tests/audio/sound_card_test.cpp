#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "audio/audio_dma.h"
#include "audio/sound_card.h"
#include "audio/sound_settings.h"
#include "base/settings.h"
#include "tests/support/audio_pc.h"

namespace audio_test {
namespace {

using machine::FarPtr;
using machine::kMillisecond;

// A device that is not the card raising the card's line at a given time.
class ForeignInterrupt final : public machine::TimedDevice {
public:
    ForeignInterrupt(machine::Machine& m, int irq, Nanoseconds at) : m_(m), irq_(irq), at_(at) {}
    Nanoseconds NextEvent() const override { return at_; }
    void AdvanceTo(Nanoseconds) override {
        m_.pic().Raise(irq_);
        // One shot: with the old time left in place the device would still be due and raise the
        // line again.
        at_ = machine::kNever;
    }

private:
    machine::Machine& m_;
    int irq_;
    Nanoseconds at_;
};

struct CardCase {
    const char* name;
    machine::SoundBlasterConfig card;
    // SoundProbe's result is a sum of bits: 2 when the FM chip is found, 4 when the DSP identifies
    // itself, so 6 for a full card and 0 for none.
    int16_t probe;
    // CardCheck's result, 0 when all is well. A missing DSP and a card on another line both give
    // -2, since in both cases the expected interrupt fails to come.
    int16_t check;
};

// Starts from the default card, so a table row states just its difference. The parameter is a
// plain function pointer, which a lambda converts to only if it captures nothing.
machine::SoundBlasterConfig Card(void (*change)(machine::SoundBlasterConfig&)) {
    machine::SoundBlasterConfig card;
    change(card);
    return card;
}

const CardCase kCardCases[] = {
    {"FullCard", {}, 6, 0},
    {"NoCard", Card([](auto& c) { c.present = false; }), 0, -1},
    {"NoDsp", Card([](auto& c) { c.dsp = false; }), 2, -2},
    {"DspThatDoesNotIdentify", Card([](auto& c) { c.dspIdentifies = false; }), 2, -5},
    {"NoFmChip", Card([](auto& c) { c.fm = false; }), 4, -4},
    {"CardOnAnotherIrq", Card([](auto& c) { c.wiring.irq = 5; }), 6, -2},
};

class CardCheckCases : public AudioPcTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardCheckCases, ProbeAndCheckReportWhatTheCardHas) {
    Build(GetParam().card);
    InterruptSetup before = Interrupts();
    EXPECT_EQ(SoundProbe(), GetParam().probe);
    // Port 228h is the base 220h plus 8, the FM chip's status port, whose top three bits are the
    // timer flags. It is read only where the probe should have found the chip.
    if (GetParam().probe & kProbeFm) {
        EXPECT_EQ(m->In(0x228) & 0xE0, 0);  // the probe leaves the timers masked and reset
    }
    EXPECT_EQ(CardCheck(), GetParam().check);
    EXPECT_EQ(Interrupts(), before);
    // Only the failed interrupt test clears the line; the other failures leave the setting at 7.
    EXPECT_EQ(soundSettings.irq, GetParam().check == -2 ? 0 : 7);
}

INSTANTIATE_TEST_SUITE_P(Cards, CardCheckCases, ::testing::ValuesIn(kCardCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AudioPcTest, NoConfiguredCardIsReportedWithoutTouchingAnyPort) {
    // A base port of 0 stands for no configured card, and the check answers 1 instead of a
    // negative error.
    Build({}, {0, 7, 1, 1});
    Nanoseconds before = m->Now();
    EXPECT_EQ(CardCheck(), 1);
    EXPECT_EQ(m->Now(), before);  // every port access would have cost time
}

TEST_F(AudioPcTest, InterruptTestPassesOnTheCardsLineAndTakesTwoWaits) {
    Build();
    Nanoseconds before = m->Now();
    EXPECT_EQ(SoundIrqTest(), 7);
    EXPECT_EQ(soundSettings.irq, 7);
    Nanoseconds took = m->Now() - before;
    // Each wait may take 110 to 170 ms, so the whole test must take 220 to 340 ms.
    EXPECT_GE(took, 2 * 110 * kMillisecond);
    EXPECT_LE(took, 2 * 170 * kMillisecond);
}

TEST_F(AudioPcTest, InterruptBeforeTheDspIsAskedFailsTheTest) {
    Build();
    // 20 ms falls inside the first wait, before the DSP has been asked for anything, so an
    // interrupt on the line then must come from some other device.
    ForeignInterrupt other(*m, 7, m->Now() + 20 * kMillisecond);
    machine::Claim timed = m->AddTimedDevice(&other);
    InterruptSetup before = Interrupts();
    EXPECT_EQ(SoundIrqTest(), 0);
    EXPECT_EQ(soundSettings.irq, 0);
    EXPECT_EQ(Interrupts(), before);
}

TEST_F(AudioPcTest, Irq10IsTestedOnVector72AndAcknowledgedAtBothControllers) {
    Build(CardAt(10), {0x220, 10, 1, 1});
    int strayCalls = 0;
    // The counting handler sits on the vector beforehand: had the test not put its own in place,
    // the card's interrupt would land here.
    FarPtr stray = machine::HandlerAddress([&](machine::Regs&) { ++strayCalls; }, "test.stray");
    m->mem().SetVector(0x72, stray);
    InterruptSetup before = Interrupts();
    EXPECT_EQ(SoundIrqTest(), 10);
    EXPECT_EQ(strayCalls, 0);  // the test's own handler took the interrupt
    EXPECT_EQ(m->pic().InService(0), 0);
    EXPECT_EQ(m->pic().InService(1), 0);
    EXPECT_EQ(Interrupts(), before);
    EXPECT_EQ(irqVector, 0x72);
    EXPECT_EQ(irqMaskPort, 0xA1);
}

TEST_F(AudioPcTest, InterruptTestRefusesTheTimerAndKeyboardLines) {
    Build(CardAt(0), {0x220, 0, 1, 1});
    InterruptSetup before = Interrupts();
    FarPtr timer = m->mem().Vector(0x08);
    // Here 0 means failure, although it is also the number of the line asked for; the untouched
    // timer vector shows the refusal.
    EXPECT_EQ(SoundIrqTest(), 0);
    EXPECT_EQ(m->mem().Vector(0x08), timer);
    EXPECT_EQ(Interrupts(), before);
}

TEST(DerivedSettings, IrqAndDmaGiveTheirVectorsAndPorts) {
    struct IrqCase {
        uint16_t irq;
        uint8_t vector;
        uint16_t maskPort;
        uint8_t maskBit;
    };
    for (IrqCase c : {IrqCase{2, 0x0A, 0x21, 0x04}, IrqCase{7, 0x0F, 0x21, 0x80},
                      IrqCase{10, 0x72, 0xA1, 0x04}, IrqCase{15, 0x77, 0xA1, 0x80}}) {
        ConfigureIrq(c.irq);
        EXPECT_EQ(irqVector, c.vector) << c.irq;
        EXPECT_EQ(irqMaskPort, c.maskPort) << c.irq;
        EXPECT_EQ(irqMaskBit, c.maskBit) << c.irq;
    }
    // The page ports follow no formula, so they are listed by channel; the address and count ports
    // are channel * 2 and channel * 2 + 1.
    const uint16_t pages[4] = {0x87, 0x83, 0x81, 0x82};
    for (uint16_t ch = 0; ch < 4; ++ch) {
        ConfigureDma(ch);
        EXPECT_EQ(dmaAddressPort, ch * 2);
        EXPECT_EQ(dmaCountPort, ch * 2 + 1);
        EXPECT_EQ(dmaPagePort, pages[ch]);
    }
}

TEST_F(AudioPcTest, DisableIrqNeverMasksTheCascadeLine) {
    Build();
    soundSettings.irq = 2;
    ConfigureIrq(2);
    DisableIrq();
    EXPECT_EQ(m->pic().Mask(0) & 0x04, 0);
    soundSettings.irq = 5;
    ConfigureIrq(5);
    EnableIrq();
    EXPECT_EQ(m->pic().Mask(0) & 0x20, 0);
    DisableIrq();
    EXPECT_EQ(m->pic().Mask(0) & 0x20, 0x20);
}

// --- Installation --------------------------------------------------------------------------

FarPtr SomeHandler() { return machine::HandlerAddress([](machine::Regs&) {}, "test.handler"); }

TEST_F(AudioPcTest, Irq10InstallsOnVector72AndUnmasksLineTwoOfBothControllers) {
    Build(CardAt(10), {0x220, 10, 1, 1});
    FarPtr handler = SomeHandler();
    ASSERT_EQ(AudioInstall(handler, 11000), 0);
    EXPECT_EQ(m->mem().Vector(0x72), handler);
    EXPECT_EQ(m->pic().Mask(0) & 0x04, 0);
    EXPECT_EQ(m->pic().Mask(1) & 0x04, 0);
}

TEST_F(AudioPcTest, UninstallGivesBackTheVectorAndTheMasks) {
    Build();
    InterruptSetup before = Interrupts();
    ASSERT_EQ(AudioInstall(SomeHandler(), 8000), 0);
    EXPECT_EQ(m->pic().Mask(0) & 0x80, 0);
    AudioUninstall();
    EXPECT_EQ(Interrupts(), before);
}

TEST_F(AudioPcTest, CardWithoutFmChipStillInstalls) {
    machine::SoundBlasterConfig card;
    card.fm = false;
    Build(card);
    FarPtr handler = SomeHandler();
    // CardCheck gives -4 for such a card, but installation goes ahead all the same.
    EXPECT_EQ(AudioInstall(handler, 8000), 0);
    EXPECT_EQ(m->mem().Vector(0x0F), handler);
}

TEST_F(AudioPcTest, FailedCheckOrNullHandlerInstallsNothing) {
    Build(CardAt(5));
    InterruptSetup before = Interrupts();
    EXPECT_EQ(AudioInstall(SomeHandler(), 8000), -2);
    EXPECT_EQ(Interrupts(), before);
    // The failed check has cleared the line. Setting it to the card's real one leaves the null
    // handler as the reason for the next refusal.
    soundSettings.irq = 5;
    EXPECT_EQ(AudioInstall(FarPtr{}, 8000), -1);
    EXPECT_EQ(Interrupts(), before);
}

TEST_F(AudioPcTest, TimeConstantFollowsTheCorrectedRate) {
    struct RateCase {
        uint16_t rate;
        int16_t correction;
        uint8_t constant;
    };
    Build();
    // The constant is 256 - 1000000 / (rate - correction) in whole numbers: 11000 - 100 = 10900
    // gives 256 - 91 = 165, and 11000 + 1500 = 12500 gives 256 - 80 = 176. With 8000 - 8000 = 0
    // the plain rate is used: 256 - 125 = 131.
    for (RateCase c : {RateCase{8000, 0, 131}, RateCase{11000, 0, 166},
                       RateCase{11000, 100, 165}, RateCase{11000, -1500, 176},
                       RateCase{8000, 8000, 131}}) {  // nothing left to divide by: uncorrected
        rateCorrection = c.correction;
        soundSettings.irq = 7;
        ASSERT_EQ(AudioInstall(SomeHandler(), c.rate), 0);
        EXPECT_EQ(timeConstant, c.constant) << c.rate << " " << c.correction;
        AudioUninstall();
    }
}

TEST_F(AudioPcTest, SetupDmaProgramsTheChannelForTheBuffer) {
    Build();
    SetupDma(FarPtr{0x2345, 0x0006}, 16384);
    // Resets the controller's byte flip-flop, so that the reads below start with a low byte.
    // 2345:0006 is 23450h + 6 = 23456h: page 02h, address 3456h. The count register holds the
    // length less one, 16384 - 1 = 3FFFh.
    m->Out(0x0C, 0);
    EXPECT_EQ(m->In(0x02), 0x56);
    EXPECT_EQ(m->In(0x02), 0x34);
    EXPECT_EQ(m->In(0x83), 0x02);
    EXPECT_EQ(m->In(0x03), 0xFF);
    EXPECT_EQ(m->In(0x03), 0x3F);
    EXPECT_EQ(DmaAddress(), 0x23456u);
}

TEST_F(AudioPcTest, UninstallableIrqEndsTheProgramWithItsMessage) {
    // EXPECT_EXIT looks only at standard error, so the child process sends its standard output to
    // a file, which the parent reads once the child has ended.
    std::string captured = ::testing::TempDir() + "bad_irq_stdout.txt";
    EXPECT_EXIT(
        {
            Build(CardAt(9), {0x220, 9, 1, 1});
            if (!std::freopen(captured.c_str(), "w", stdout)) std::abort();
            AudioInstall(SomeHandler(), 8000);
        },
        ::testing::ExitedWithCode(1), "");
    std::ifstream file(captured);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "Bad interrupt number\n");
}

}  // namespace
}  // namespace audio_test
