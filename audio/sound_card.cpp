/*
 * Drives the card through ports at offsets from soundSettings.port. ConfigureIrq and ConfigureDma
 * turn a line or channel number into the vector, mask and port values kept here, so ConfigureIrq
 * must come before EnableIrq and DisableIrq. DSP bytes pass by polling status bits: the bounded
 * routines serve the probe and tests, where nothing may answer, and the Wait pair polls without
 * limit. SoundIrqTest borrows the line's vector for a moment and learns from its handler through
 * the sign of soundSettings.irq.
 */
#include "audio/sound_card.h"

#include "audio/sound_settings.h"
#include "machine/bios/bios.h"
#include "machine/pc.h"

using namespace machine;

uint8_t irqVector = 0;
uint16_t irqMaskPort = 0x21;
uint8_t irqMaskBit = 0;
uint16_t dmaAddressPort = 0;
uint16_t dmaCountPort = 1;
uint16_t dmaPagePort = 0x87;

namespace {

constexpr int kDspPolls = 512;
constexpr int kResetReads = 32;
constexpr int kFmStatusPolls = 64;
constexpr uint32_t kResetPulsePasses = 256;
constexpr uint32_t kFmIndexDelay = 100;
constexpr uint32_t kFmDataDelay = 600;

constexpr uint8_t kDspIdentify = 0xE0;
constexpr uint8_t kDspRaiseIrq = 0xF2;
constexpr uint8_t kIdentifyTestByte = 0xA5;

// FM registers and the timer test's values.
constexpr uint8_t kFmTest = 0x01;
constexpr uint8_t kFmTimer1 = 0x02;
constexpr uint8_t kFmTimerControl = 0x04;
constexpr uint8_t kFmMaskBothTimers = 0x60;
constexpr uint8_t kFmResetFlags = 0x80;
constexpr uint8_t kFmStartTimer1 = 0x21;  // start timer 1, keep timer 2 masked
constexpr uint8_t kFmStatusTimerBits = 0xE0;
constexpr uint8_t kFmTimer1Expired = 0xC0;

constexpr uint16_t kMasterPic = 0x20;
constexpr uint16_t kSlavePic = 0xA0;
constexpr uint8_t kEndOfInterrupt = 0x20;
// The test puts its handler on the line's vector: IRQ 0 would stop the tick count it waits
// on, IRQ 1 would take the keyboard, and values outside 0-15 alias onto those vectors.
constexpr uint16_t kLowestTestableIrq = 2;
constexpr uint16_t kHighestIrq = 15;
constexpr uint16_t kTestTicks = 3;

// Indexed by channel; unlike the address ports, these follow no regular step.
constexpr uint16_t kDmaPagePorts[4] = {0x87, 0x83, 0x81, 0x82};

uint16_t Port(uint16_t offset) { return uint16_t(soundSettings.port + offset); }

// The setting read as signed: during the test of IRQ 5 it holds FFFBh, which is -5 here.
int16_t IrqSetting() { return int16_t(soundSettings.irq); }

// Waits until the BIOS tick count has moved by kTestTicks: two to three tick periods.
void WaitTicks() {
    const FarPtr ticks{kBiosDataSeg, bda::kTickCount};
    uint16_t start = PeekW(ticks);
    for (;;) {
        // The signed 16-bit difference survives a wrap: from FFFFh to 2 is a move of 3. The tick
        // count's reset at midnight shows as a jump back, which the second comparison accepts so
        // that the wait still ends.
        int16_t moved = int16_t(PeekW(ticks) - start);
        if (moved >= int16_t(kTestTicks) || moved <= -int16_t(kTestTicks)) return;
        Idle();
    }
}

// Notes the interrupt by flipping the sign of the IRQ setting.
void TestInterruptHandler() {
    Inp(Port(kDspReadStatus));
    soundSettings.irq = uint16_t(-IrqSetting());
    if (soundSettings.irq >= 8) Outp(kSlavePic, kEndOfInterrupt);
    Outp(kMasterPic, kEndOfInterrupt);
}

bool FmStatusBecomes(uint8_t wanted) {
    for (int i = 0; i < kFmStatusPolls; ++i)
        if ((Inp(Port(kFmIndex)) & kFmStatusTimerBits) == wanted) return true;
    return false;
}

}  // namespace

uint16_t DmaAddressPortOf(uint16_t channel) { return uint16_t((channel & 3) * 2); }
uint16_t DmaPagePortOf(uint16_t channel) { return kDmaPagePorts[channel & 3]; }

int16_t DspRead() {
    for (int i = 0; i < kDspPolls; ++i)
        if (Inp(Port(kDspReadStatus)) & kDspDataReady) return Inp(Port(kDspReadData));
    return -1;
}

int16_t DspWrite(uint8_t value) {
    for (int i = 0; i < kDspPolls; ++i) {
        if (!(Inp(Port(kDspWrite)) & kDspBusy)) {
            Outp(Port(kDspWrite), value);
            return 0;
        }
    }
    return -1;
}

uint8_t DspReadWait() {
    while (!(Inp(Port(kDspReadStatus)) & kDspDataReady)) {
    }
    return Inp(Port(kDspReadData));
}

// Without a limit on the polls, this returns only once the DSP is ready, so it is for a card
// already known to answer; DspWrite gives up instead.
void DspWriteWait(uint8_t value) {
    while (Inp(Port(kDspWrite)) & kDspBusy) {
    }
    Outp(Port(kDspWrite), value);
}

int16_t DspReset() {
    Outp(Port(kDspReset), 1);
    SpinLoop(kResetPulsePasses);
    Outp(Port(kDspReset), 0);
    // Each DspRead takes one byte or times out, so up to 31 leftover bytes or empty waits may come
    // before the AAh.
    for (int i = 0; i < kResetReads; ++i)
        if (DspRead() == kDspResetAnswer) return 0;
    return 1;
}

int16_t SoundProbe() {
    int16_t result = 0;
    if (DspReset() == 0 && DspWrite(kDspIdentify) == 0 && DspWrite(kIdentifyTestByte) == 0) {
        int16_t answer = DspRead();
        // The DSP answers with the test byte inverted, 5Ah for A5h. The cast matters: ~ works on
        // an int and would give a negative number that no byte matches. A timeout's -1 does not
        // match either.
        if (answer == uint8_t(~kIdentifyTestByte)) result = kProbeDsp;
    }
    FmWrite(kFmTest, 0x00);
    FmWrite(kFmTimerControl, kFmMaskBothTimers);
    FmWrite(kFmTimerControl, kFmResetFlags);
    // The flags must first read clear and later read C0h. A port that returns one constant value,
    // as with no chip there, cannot pass both checks.
    if (!FmStatusBecomes(0x00)) return result;
    FmWrite(kFmTimer1, 0xFF);
    FmWrite(kFmTimerControl, kFmStartTimer1);
    if (!FmStatusBecomes(kFmTimer1Expired)) return result;
    FmWrite(kFmTimerControl, kFmMaskBothTimers);
    FmWrite(kFmTimerControl, kFmResetFlags);
    return int16_t(result + kProbeFm);
}

int16_t SoundIrqTest() {
    uint16_t irq = soundSettings.irq;
    if (irq < kLowestTestableIrq || irq > kHighestIrq) {
        soundSettings.irq = 0;
        return 0;
    }
    uint16_t flags = SaveFlags();
    // Must run before the sign flip below: it derives the vector and mask from the plain number
    // and stores that number in the setting.
    ConfigureIrq(irq);
    // While the setting is negative no interrupt has been seen.
    soundSettings.irq = uint16_t(-IrqSetting());
    FarPtr saved = ReadVector(irqVector);
    FarPtr handler = HandlerAddress(TestInterruptHandler, "sound.irq_test");
    Cli();
    // Acknowledges an interrupt still pending in the DSP, so that it does not count as a stray one
    // once the line is unmasked.
    Inp(Port(kDspReadStatus));
    WriteVector(irqVector, handler);
    uint8_t savedMask = Inp(irqMaskPort);
    Outp(irqMaskPort, uint8_t(savedMask & ~irqMaskBit));
    Sti();

    WaitTicks();
    if (IrqSetting() >= 0) {
        // The line fired before the DSP was asked: something else owns it.
        soundSettings.irq = 0;
    } else if (DspWrite(kDspRaiseIrq) != 0) {
        soundSettings.irq = 0;
    } else {
        WaitTicks();
        if (IrqSetting() < 0) {
            // The DSP took the command but no interrupt arrived; this read withdraws the request
            // so that it is not left standing.
            Inp(Port(kDspReadStatus));
            soundSettings.irq = 0;
        }
    }

    // The mask and vector go back with interrupts off, so the line cannot fire between the two;
    // the caller's own interrupt state returns last.
    Cli();
    Outp(irqMaskPort, savedMask);
    WriteVector(irqVector, saved);
    RestoreFlags(flags);
    return IrqSetting();
}

void ConfigureIrq(uint16_t irq) {
    soundSettings.irq = irq;
    irqMaskBit = uint8_t(1u << (irq & 7));
    // IRQ 0-7 use vectors 08h-0Fh and IRQ 8-15 use 70h-77h: IRQ 5 gives 0Dh, while IRQ 10 gives
    // 12h and, with 60h added, 72h.
    irqVector = uint8_t((irq & 0x0F) + 8);
    if (irqVector >= 0x10) irqVector = uint8_t(irqVector + 0x60);
    irqMaskPort = (irq & 8) ? 0xA1 : 0x21;
}

void ConfigureDma(uint16_t channel) {
    soundSettings.dma = channel;
    // Channel 1, for example, gives address port 2, count port 3 and page port 83h.
    dmaAddressPort = DmaAddressPortOf(channel);
    dmaCountPort = uint16_t(dmaAddressPort + 1);
    dmaPagePort = DmaPagePortOf(channel);
}

void EnableIrq() {
    // The mask is read, changed and written back; a handler changing it in between would have its
    // change lost.
    InterruptsOff off;
    Outp(irqMaskPort, uint8_t(Inp(irqMaskPort) & ~(1u << (soundSettings.irq & 7))));
}

void DisableIrq() {
    // Line 2 carries the second controller on an AT: masking it would silence IRQ 8-15.
    if (soundSettings.irq == 2) return;
    InterruptsOff off;
    Outp(irqMaskPort, uint8_t(Inp(irqMaskPort) | (1u << (soundSettings.irq & 7))));
}

FarPtr ReadVector(uint8_t vector) {
    // Offset and segment are two separate words, at 1C8h and 1CAh for vector 72h; an interrupt
    // between the reads could change one and leave a mixed address.
    InterruptsOff off;
    return FarPtr{PeekW(FarPtr{0, uint16_t(vector * 4 + 2)}), PeekW(FarPtr{0, uint16_t(vector * 4)})};
}

void WriteVector(uint8_t vector, FarPtr address) {
    InterruptsOff off;
    PokeW(FarPtr{0, uint16_t(vector * 4)}, address.off);
    PokeW(FarPtr{0, uint16_t(vector * 4 + 2)}, address.seg);
}

void FmWrite(uint8_t reg, uint8_t value) {
    Outp(Port(kFmIndex), reg);
    // The chip needs time to take the index before the data, and longer still after the data
    // before the next write.
    SpinLoop(kFmIndexDelay);
    Outp(Port(kFmData), value);
    SpinLoop(kFmDataDelay);
}
