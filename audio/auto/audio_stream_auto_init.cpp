// The audio stream played with auto-initialised DMA: the DMA runs round the whole ring while
// the DSP interrupts after every block; effects play from the spare buffer, and the two
// buffers swap roles whenever the film sound must start again from offset 0.
#include <algorithm>
#include <cstring>

#include "audio/audio_dma.h"
#include "audio/audio_state.h"
#include "audio/audio_stream.h"
#include "audio/sound_card.h"
#include "audio/sound_settings.h"
#include "audio/stall_clock.h"
#include "machine/pc.h"

using namespace machine;

const uint16_t kSpareBytes = kRingBytes;

namespace {

constexpr uint16_t kMasterPic = 0x20;
constexpr uint16_t kSlavePic = 0xA0;
constexpr uint8_t kEndOfInterrupt = 0x20;

// The ring's data must begin at offset 0.
void StartStream() {
    SetupDma(audio.ring.ptr, kRingBytes);
    audio.dmaPos = 0;
    audio.blockLen = std::min(audio.ringCount, kMaxBlockBytes);
    DspStartAuto(audio.blockLen);
    audio.blockActive = 1;
}

// Moves the queued bytes to the start of spare and swaps the buffers.
void Linearize() {
    uint8_t* ring = HostPtr(audio.ring.ptr);
    uint8_t* spare = HostPtr(audio.spare.ptr);
    if (audio.ringCount > 0) {
        if (audio.ringRead < audio.ringWrite) {
            std::memcpy(spare, ring + audio.ringRead, audio.ringCount);
        } else {
            uint16_t tail = uint16_t(audio.ringSize - audio.ringRead);
            std::memcpy(spare, ring + audio.ringRead, tail);
            std::memcpy(spare + tail, ring, audio.ringWrite);
        }
    }
    std::swap(audio.ring, audio.spare);
    audio.ringRead = 0;
    audio.ringWrite = audio.ringCount;
}

// Bytes of film sound played since dmaPos, which moves to the DMA's position.
uint16_t StreamPlayed() {
    uint16_t position = uint16_t(DmaAddress() - audio.ring.linear);
    uint16_t played = uint16_t(uint16_t(position - audio.dmaPos) % audio.ringSize);
    audio.dmaPos = position;
    return played;
}

void EffectEnded() {
    bool restarted = false;
    if (audio.streamPaused || audio.ringCount == 0) {
        audio.effectLength = 0;
        audio.effectDoneAtResume = 0;
    } else {
        if (audio.effectDoneAtResume > 0) {
            audio.effectLength = uint16_t(audio.effectLength - audio.effectDoneAtResume);
            audio.effectDoneAtResume = 0;
        }
        if (audio.effectLength > audio.ringCount) {
            audio.skipBytes = uint16_t(audio.skipBytes + audio.effectLength - audio.ringCount);
            audio.ringCount = audio.effectLength = audio.ringRead = audio.ringWrite = 0;
        } else {
            Advance(audio.effectLength);
            audio.effectLength = 0;
            Linearize();
            if (audio.ringCount > 0) {
                StartStream();
                restarted = true;
            }
        }
    }
    // Otherwise the auto-initialised effect would play again.
    if (!restarted) DspHalt();
}

void FilmBlockEnded() {
    uint16_t n = audio.blockLen;
    audio.dmaPos = uint16_t((audio.dmaPos + n) % audio.ringSize);
    if (n > audio.ringCount)
        audio.ringCount = audio.ringRead = audio.ringWrite = 0;
    else
        Advance(n);
    if (audio.ringCount > 0) {
        audio.blockActive = 1;  // the DSP goes on with the next block by itself
        return;
    }
    DspHalt();
    audio.stalled = 1;
    audio.stallStart = int32_t(MovieClock());
}

}  // namespace

void StartCardAfterInstall() {
    DspResetCard();
    DspStartSingle(1);
    audio.blockActive = 1;
}

void StopCardBeforeUninstall() {
    DspResetCard();
    DspHalt();
}

void AudioInterrupt() {
    Inp(uint16_t(soundSettings.port + kDspReadStatus));
    audio.blockActive = 0;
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
    audio.ringCount = audio.ringRead = audio.ringWrite = 0;
    audio.skipBytes = 0;
    audio.streamPaused = 1;
    audio.effectDoneAtResume = 0;
    audio.stalled = 0;
    audio.blockActive = 0;
    audio.dmaPos = 0;
    // An effect that is playing goes on.
    if (audio.effectLength == 0) DspResetCard();
}

int16_t AudioFeed(const uint8_t* data, uint16_t length) {
    if (!audio.hasAudio) return 1;
    // Refusing it would stall the movie for good.
    if (ChunkTooLarge(length)) return 1;
    if (!RingHasRoom(length)) return 0;
    InterruptsOff off;
    StoreChunk(data, length);
    if (!SkipCoveredBytes()) return 1;
    if (audio.effectLength > 0 || audio.streamPaused || audio.ringCount == 0 || audio.blockActive)
        return 1;
    if (audio.stalled) {
        AddAudioStall(uint32_t(int32_t(MovieClock()) - audio.stallStart));
        audio.stalled = 0;
        Linearize();
    } else if (audio.ringRead > 0) {
        Linearize();
    }
    StartStream();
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
        audio.skipBytes = uint16_t(audio.skipBytes + Consume(EffectPlayedSinceResume()));
    } else if (!effectWasPlaying && filmWasPlaying) {
        Consume(StreamPlayed());
        audio.skipBytes = 0;
    }
    SetupDma(audio.spare.ptr, length);
    DspStartAuto(length);
    audio.effectLength = length;
    audio.effectDoneAtResume = 0;
    audio.blockActive = 0;
    return 1;
}

void AudioPause() {
    if (!audio.hasAudio || audio.streamPaused) return;
    InterruptsOff off;
    audio.streamPaused = 1;
    if (audio.ringCount == 0) return;
    if (audio.effectLength == 0) {
        DspHalt();
        audio.blockActive = 0;
        Consume(StreamPlayed());
    } else {
        // The effect plays on through the pause.
        Consume(EffectPlayedSinceResume());
    }
}

void AudioResume() {
    if (!audio.hasAudio || !audio.streamPaused) return;
    InterruptsOff off;
    audio.streamPaused = 0;
    if (audio.effectLength > 0) {
        audio.effectDoneAtResume = EffectPlayed();
    } else if (audio.ringCount > 0) {
        Linearize();
        StartStream();
    }
}
