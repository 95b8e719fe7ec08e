/*
 * Puts the stream's interrupt handler on the card's line, points the 8237 at a buffer and sends
 * the DSP its commands. AudioInstall saves the old vector and interrupt masks and works out the
 * time constant that the start sequences send; AudioUninstall puts the vector and masks back, so
 * it must follow an install that succeeded. Port, IRQ and DMA channel are read from soundSettings
 * at each call and must stay the same between the two. SetupDma resets the card, so it goes before
 * DspStartAuto.
 */
#include "audio/audio_dma.h"

#include "audio/sound_card.h"
#include "audio/sound_settings.h"
#include "base/fatal.h"
#include "base/settings.h"
#include "machine/pc.h"

using namespace machine;

uint8_t timeConstant = 0;
uint8_t savedMasks[2] = {0, 0};
FarPtr savedVector;

namespace {

constexpr int kDspWritePolls = 1000;
constexpr uint32_t kResetPulsePasses = 20;
constexpr int kResetReads = 100;
constexpr int kResetReadPolls = 100;

constexpr uint16_t kDmaSingleMask = 0x0A;
constexpr uint16_t kDmaMode = 0x0B;
constexpr uint16_t kDmaClearFlipFlop = 0x0C;
constexpr uint8_t kDmaMaskOn = 0x04;
constexpr uint8_t kDmaModeAutoInitRead = 0x58;  // single, increment, auto-init, memory to card

constexpr uint8_t kDspSpeakerOn = 0xD1;
constexpr uint8_t kDspSpeakerOff = 0xD3;
constexpr uint8_t kDspHaltDma = 0xD0;
constexpr uint8_t kDspTimeConstant = 0x40;
constexpr uint8_t kDspBlockSize = 0x48;
constexpr uint8_t kDspAutoInitOutput = 0x1C;
constexpr uint8_t kDspSingleCycleOutput = 0x14;

constexpr uint16_t kMasterMask = 0x21;
constexpr uint16_t kSlaveMask = 0xA1;

// The lines the stream's handler can be installed on.
struct IrqLine {
    uint16_t irq;
    uint8_t vector;
    uint8_t masterBit;  // cleared in port 21h
    uint8_t slaveBit;   // cleared in port A1h
};
// IRQs 2 to 7 use vector 8 + irq on the first interrupt controller. IRQ 10 is on the second, at
// 70h + (10 - 8) = 72h, and needs two bits cleared: its own and bit 2 of the first controller,
// through which the second reports.
constexpr IrqLine kIrqLines[] = {
    {2, 0x0A, 0x04, 0x00}, {3, 0x0B, 0x08, 0x00}, {5, 0x0D, 0x20, 0x00},
    {7, 0x0F, 0x80, 0x00}, {10, 0x72, 0x04, 0x04},
};

const IrqLine& InstallableLineOrDie() {
    for (const IrqLine& line : kIrqLines)
        if (line.irq == soundSettings.irq) return line;
    FatalError("Bad interrupt number\n");
}

uint16_t Port(uint16_t offset) { return uint16_t(soundSettings.port + offset); }

// The DSP takes the low byte first: 1023 (03FFh) goes out as FFh, then 03h.
void SendWord(uint16_t value) {
    DspSend(uint8_t(value));
    DspSend(uint8_t(value >> 8));
}

}  // namespace

int16_t CardCheck() {
    if (soundSettings.port == 0) return 1;
    int16_t probe = SoundProbe();
    if (probe == 0) return -1;
    if (SoundIrqTest() == 0) return -2;
    if (!(probe & kProbeFm)) return -4;
    if (!(probe & kProbeDsp)) return -5;
    return 0;
}

int16_t AudioInstall(FarPtr handler, uint16_t rate) {
    int16_t check = CardCheck();
    if (check != 0 && check != -4) return check;
    int32_t correctedRate = int32_t(rate) - rateCorrection;
    // A correction that leaves no rate at all cannot be divided by; the rate stays as it is.
    if (correctedRate == 0) correctedRate = rate;
    // The DSP counts the sample time in microseconds up to 256: a corrected rate of 11025 gives
    // 1000000 / 11025 = 90, cut to a whole number, and so 256 - 90 = 166.
    timeConstant = uint8_t(256 - 1000000 / correctedRate);
    if (handler.IsNull()) return -1;

    const IrqLine& line = InstallableLineOrDie();
    {
        // The old masks and vector are saved before they change, and the handler is in place
        // before its line is unmasked. The block ends before the card is started, so its first
        // interrupt can be taken.
        InterruptsOff off;
        savedMasks[0] = Inp(kMasterMask);
        savedMasks[1] = Inp(kSlaveMask);
        savedVector = DosGetVector(line.vector);
        DosSetVector(line.vector, handler);
        Outp(kMasterMask, uint8_t(savedMasks[0] & ~line.masterBit));
        if (line.slaveBit) Outp(kSlaveMask, uint8_t(savedMasks[1] & ~line.slaveBit));
    }
    StartCardAfterInstall();
    return 0;
}

void AudioUninstall() {
    // The card is stopped while the handler is still installed, so that its interrupt does not go
    // to the restored vector.
    StopCardBeforeUninstall();
    const IrqLine& line = InstallableLineOrDie();
    {
        InterruptsOff off;
        DosSetVector(line.vector, savedVector);
        Outp(kMasterMask, savedMasks[0]);
        if (line.slaveBit) Outp(kSlaveMask, savedMasks[1]);
    }
    Outp(kDmaSingleMask, uint8_t(soundSettings.dma + kDmaMaskOn));
    DspWriteWait(kDspSpeakerOff);
}

void DspSend(uint8_t value) {
    for (int i = 0; i < kDspWritePolls; ++i) {
        if (!(Inp(Port(kDspWrite)) & kDspBusy)) {
            Outp(Port(kDspWrite), value);
            return;
        }
    }
}

void ProgramDma(FarPtr buffer, uint16_t count, uint8_t mode) {
    const uint16_t channel = soundSettings.dma;
    const uint16_t addressPort = DmaAddressPortOf(channel);
    const uint32_t linear = buffer.Linear();
    // The channel stays masked while its address and count are half written, and is unmasked as
    // the last step.
    Outp(kDmaSingleMask, uint8_t(channel + kDmaMaskOn));
    Outp(kDmaClearFlipFlop, 0);
    Outp(kDmaMode, uint8_t(channel + mode));
    // Address and count go through 8-bit ports, low byte first, which holds only after the
    // flip-flop is cleared. Linear address 2A400h is sent as 00h, A4h and page 2.
    Outp(addressPort, uint8_t(linear));
    Outp(addressPort, uint8_t(linear >> 8));
    Outp(DmaPagePortOf(channel), uint8_t((linear >> 16) & 0x0F));
    Outp(uint16_t(addressPort + 1), uint8_t(count));
    Outp(uint16_t(addressPort + 1), uint8_t(count >> 8));
    Outp(kDmaSingleMask, uint8_t(channel));
}

void SetupDma(FarPtr buffer, uint16_t length) {
    DspResetCard();
    // The 8237 moves one byte more than its count, so 16384 bytes are programmed as 16383. A
    // length of 0 would wrap to 65535, a full 64K.
    ProgramDma(buffer, uint16_t(length - 1), kDmaModeAutoInitRead);
}

void DspStartAuto(uint16_t length) {
    DspSend(kDspSpeakerOn);
    DspSend(kDspTimeConstant);
    DspSend(timeConstant);
    DspSend(kDspBlockSize);
    // This length is the distance between interrupts, not the size of the DMA buffer, which may be
    // longer.
    SendWord(uint16_t(length - 1));
    DspSend(kDspAutoInitOutput);
}

void DspStartSingle(uint16_t length) {
    DspSend(kDspSpeakerOn);
    DspOutputSingle(length);
}

void DspOutputSingle(uint16_t length) {
    DspSend(kDspTimeConstant);
    DspSend(timeConstant);
    DspSend(kDspSingleCycleOutput);
    SendWord(uint16_t(length - 1));
}

void DspHalt() { DspSend(kDspHaltDma); }

void DspResetCard() {
    DspSend(kDspSpeakerOff);
    Outp(Port(kDspReset), 1);
    SpinLoop(kResetPulsePasses);
    Outp(Port(kDspReset), 0);
    // Reads up to 100 bytes, each after at most 100 polls, and drops those that are not the reset
    // answer. If it never comes, the function returns all the same, with no sign to the caller.
    for (int i = 0; i < kResetReads; ++i) {
        for (int poll = 0; poll < kResetReadPolls; ++poll)
            if (Inp(Port(kDspReadStatus)) & kDspDataReady) break;
        if (Inp(Port(kDspReadData)) == kDspResetAnswer) return;
    }
}

uint32_t DmaAddress() {
    const uint16_t addressPort = DmaAddressPortOf(soundSettings.dma);
    // Makes the next read the low byte. Low 10h, high A4h and page 2 give 2A410h.
    Outp(kDmaClearFlipFlop, 0);
    uint32_t low = Inp(addressPort);
    uint32_t high = Inp(addressPort);
    uint32_t page = Inp(DmaPagePortOf(soundSettings.dma)) & 0x0F;
    return (page << 16) | (high << 8) | low;
}
