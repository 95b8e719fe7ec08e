// The audio stream played as a chain of single-cycle transfers: each film block of up to
// 1 KB is taken from the ring in place and started by the interrupt of the one before;
// effects play from a spare buffer of their own. The buffers never swap.
#include <algorithm>
#include <cstring>

#include "audio/audio_dma.h"
#include "audio/audio_state.h"
#include "audio/audio_stream.h"
#include "audio/single/audio_dma_single_cycle.h"
#include "audio/sound_card.h"
#include "audio/sound_settings.h"
#include "audio/stall_clock.h"
#include "machine/pc.h"

using namespace machine;

const uint16_t kSpareBytes = 4096;

namespace {

constexpr uint16_t kMasterPic = 0x20;
constexpr uint16_t kSlavePic = 0xA0;
constexpr uint8_t kEndOfInterrupt = 0x20;

// Starts the next film block at ringRead; it ends at the ring's end at most.
void PlayNextBlock() {
    uint16_t length = std::min(audio.ringCount, kMaxBlockBytes);
    length = std::min(length, uint16_t(audio.ringSize - audio.ringRead));
    audio.blockLen = length;
    FarPtr at{audio.ring.ptr.seg, uint16_t(audio.ring.ptr.off + audio.ringRead)};
    PlayBlock(at, length);
}

// The film sound has stopped mid-block: ringRead moves to where the DMA stands.
void TakeStreamPosition() {
    uint16_t position = uint16_t(DmaAddress() - audio.ring.linear);
    if (position >= audio.ringSize) position = uint16_t(position - audio.ringSize);
    uint16_t moved = uint16_t(uint16_t(position - audio.ringRead) % audio.ringSize);
    Consume(std::min(moved, audio.ringCount));
}

void EffectEnded() {
    if (audio.streamPaused || audio.ringCount == 0) {
        audio.effectLength = 0;
        audio.effectDoneAtResume = 0;
        return;
    }
    if (audio.effectDoneAtResume > 0) {
        audio.effectLength = uint16_t(audio.effectLength - audio.effectDoneAtResume);
        audio.effectDoneAtResume = 0;
    }
    if (audio.effectLength > audio.ringCount) {
        audio.skipBytes = uint16_t(audio.skipBytes + audio.effectLength - audio.ringCount);
        audio.ringCount = audio.effectLength = audio.ringRead = audio.ringWrite = 0;
        return;
    }
    Advance(audio.effectLength);
    audio.effectLength = 0;
    if (audio.ringCount > 0) PlayNextBlock();
}

void FilmBlockEnded() {
    // A count register that reads more than the block (the timing quirk on a card that
    // needs none) must not carry ringRead past the block's end.
    uint16_t n = std::min(DmaTransferred(), audio.blockLen);
    // A block that ended just as the main program stopped it has been reckoned already.
    if (n > audio.ringCount)
        audio.ringCount = audio.ringRead = audio.ringWrite = 0;
    else
        Advance(n);
    if (audio.ringCount > 0) {
        PlayNextBlock();
        return;
    }
    // The single-cycle transfer has stopped by itself: no halt.
    audio.stalled = 1;
    audio.stallStart = int32_t(MovieClock());
}

}  // namespace

void AudioInterrupt() {
    Inp(uint16_t(soundSettings.port + kDspReadStatus));
    if (audio.effectLength > 0)
        EffectEnded();
    else if (audio.ringCount > 0)
        FilmBlockEnded();
    Outp(kMasterPic, kEndOfInterrupt);
    if (soundSettings.irq == 10) Outp(kSlavePic, kEndOfInterrupt);
}

void AudioReset() {
    if (!audio.hasAudio) return;
    InterruptsOff off;
    if (audio.ringCount > 0 && !audio.streamPaused && audio.effectLength == 0) DspHalt();
    audio.ringCount = audio.ringRead = audio.ringWrite = 0;
    audio.skipBytes = 0;
    audio.streamPaused = 1;
    audio.effectDoneAtResume = 0;
    audio.stalled = 0;
    audio.blockActive = 0;
    audio.dmaPos = 0;
}

int16_t AudioFeed(const uint8_t* data, uint16_t length) {
    if (!audio.hasAudio) return 1;
    // Refusing it would stall the movie for good.
    if (ChunkTooLarge(length)) return 1;
    if (!RingHasRoom(length)) return 0;
    InterruptsOff off;
    // Only an empty ring is idle; otherwise a block is playing or waits for its turn.
    const bool wasEmpty = audio.ringCount == 0;
    StoreChunk(data, length);
    if (!SkipCoveredBytes()) return 1;
    if (audio.effectLength > 0 || audio.streamPaused || audio.ringCount == 0 || !wasEmpty)
        return 1;
    if (audio.stalled) {
        AddAudioStall(uint32_t(int32_t(MovieClock()) - audio.stallStart));
        audio.stalled = 0;
    }
    PlayNextBlock();
    return 1;
}

int16_t AudioPlayEffect(const uint8_t* data, uint16_t length) {
    if (!audio.hasAudio) return 0;
    length = std::min(length, audio.spareSize);
    if (length == 0) return 1;  // nothing to hear; the film sound goes on untouched
    InterruptsOff off;
    std::memcpy(HostPtr(audio.spare.ptr), data, length);
    const bool effectWasPlaying = audio.effectLength > 0;
    const bool filmWasPlaying = audio.ringCount > 0 && !audio.streamPaused;
    if (effectWasPlaying || filmWasPlaying) DspHalt();
    if (effectWasPlaying && !audio.streamPaused) {
        uint16_t excess = Consume(EffectPlayedSinceResume());
        if (excess > 0) audio.skipBytes = excess;
    } else if (!effectWasPlaying && filmWasPlaying) {
        TakeStreamPosition();
        audio.skipBytes = 0;
    }
    PlayBlock(audio.spare.ptr, length);
    audio.effectLength = length;
    audio.effectDoneAtResume = 0;
    return 1;
}

void AudioPause() {
    if (!audio.hasAudio || audio.streamPaused) return;
    InterruptsOff off;
    audio.streamPaused = 1;
    if (audio.ringCount == 0) return;
    if (audio.effectLength == 0) {
        DspHalt();
        TakeStreamPosition();
    } else {
        // The effect plays on through the pause.
        Consume(EffectPlayedSinceResume());
    }
}

void AudioResume() {
    if (!audio.hasAudio || !audio.streamPaused) return;
    InterruptsOff off;
    audio.streamPaused = 0;
    if (audio.effectLength > 0)
        audio.effectDoneAtResume = EffectPlayed();
    else if (audio.ringCount > 0)
        PlayNextBlock();
}
