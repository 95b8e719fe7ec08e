/*
 * Starts one DMA transfer per block, programming the channel before the DSP is told to begin, and
 * works out from the channel's remaining count how far the block has got.
 */
#include "audio/single/audio_dma_single_cycle.h"

#include "audio/audio_dma.h"
#include "audio/sound_card.h"
#include "audio/sound_settings.h"
#include "base/settings.h"
#include "machine/pc.h"

using namespace machine;

uint16_t programmedCount = 0;

namespace {

constexpr uint16_t kDmaClearFlipFlop = 0x0C;
constexpr uint8_t kDmaModeSingleRead = 0x48;  // single, increment, no auto-init, memory to card
constexpr uint8_t kDspSpeakerOn = 0xD1;
constexpr uint8_t kDspTimeConstant = 0x40;

}  // namespace

void PlayBlock(FarPtr buffer, uint16_t length) {
    programmedCount = uint16_t(length - 1);
    ProgramDma(buffer, programmedCount, kDmaModeSingleRead);
    DspOutputSingle(length);
}

uint16_t DmaTransferred() {
    const uint16_t countPort = uint16_t(DmaAddressPortOf(soundSettings.dma) + 1);
    // Resets the controller's byte pointer so that the low half of the count is read first.
    Outp(kDmaClearFlipFlop, 0);
    uint16_t count = Inp(countPort);
    count = uint16_t(count | (Inp(countPort) << 8));
    // The count runs down past zero to FFFFh: with no quirk, a finished 1024-byte block gives 1023
    // - 65535 = 1024 in 16 bits.
    return uint16_t(programmedCount - uint16_t(count - timingQuirk));
}

void StartCardAfterInstall() {
    DspWriteWait(kDspSpeakerOn);
    DspWriteWait(kDspTimeConstant);
    DspWriteWait(timeConstant);
}

void StopCardBeforeUninstall() { DspHalt(); }
