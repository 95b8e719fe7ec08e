// What both DMA builds of the audio stream share: set-up and shut-down, the ring's
// arithmetic and the reckoning of an effect's progress.
#include <algorithm>
#include <cstring>

#include "audio/audio_dma.h"
#include "audio/audio_state.h"
#include "audio/audio_stream.h"
#include "machine/pc.h"

using namespace machine;

AudioState audio;

namespace {

constexpr int16_t kTypeAudio8000 = 21;
constexpr int16_t kTypeAudio11000 = 22;

// Allocates `bytes` from DOS; a block that would cross a 64 KB page is replaced by a second
// one, which first fit puts beyond it.
bool AllocateDmaBuffer(uint16_t bytes, AudioBuffer* buffer) {
    // Rounds up to whole 16-byte paragraphs: 16384 bytes take 1024.
    const uint16_t paragraphs = uint16_t((bytes + 15) / 16);
    uint16_t segment = 0;
    if (DosAllocMem(paragraphs, &segment) != 0) return false;
    // Looks at the offset within the 64 KB page: segment 1D00h starts at D000h, above FFFFh -
    // 4000h = BFFFh, so 16384 bytes would run over.
    if ((uint32_t(segment) * 16 & 0xFFFF) > 0xFFFFu - bytes) {
        uint16_t second = 0;
        uint16_t error = DosAllocMem(paragraphs, &second);
        // Freed only after the second request, or DOS could hand out the same block again; it goes
        // back even when that request failed.
        DosFreeMem(segment);
        if (error != 0) return false;
        segment = second;
    }
    buffer->ptr = FarPtr{segment, 0};
    buffer->linear = uint32_t(segment) * 16;
    return true;
}

void FreeDmaBuffer(AudioBuffer* buffer) {
    DosFreeMem(buffer->ptr.seg);
    *buffer = AudioBuffer{};
}

}  // namespace

int16_t AudioInit(int16_t type) {
    if (type != kTypeAudio8000 && type != kTypeAudio11000) {
        audio.hasAudio = 0;
        return 0;
    }
    audio.sampleRate = type == kTypeAudio8000 ? 8000 : 11000;

    if (!AllocateDmaBuffer(kRingBytes, &audio.ring)) return 0;
    audio.ringSize = kRingBytes;
    audio.ringCount = audio.ringRead = audio.ringWrite = 0;
    audio.skipBytes = 0;
    // Film sound starts out paused and waits for a resume.
    audio.streamPaused = 1;

    if (!AllocateDmaBuffer(kSpareBytes, &audio.spare)) {
        // Each failure gives back what was allocated before it.
        FreeDmaBuffer(&audio.ring);
        return 0;
    }
    audio.spareSize = kSpareBytes;
    audio.effectLength = 0;
    audio.effectDoneAtResume = 0;

    FarPtr handler = HandlerAddress(AudioInterrupt, "AudioInterrupt");
    // Comes last because the interrupt may arrive from here on, and the handler reads this state.
    // With no effect and an empty ring it finds nothing to play.
    if (AudioInstall(handler, audio.sampleRate) == 0) {
        audio.hasAudio = 1;
        audio.audioType = uint16_t(type);
        return 1;
    }
    audio.hasAudio = 0;
    FreeDmaBuffer(&audio.ring);
    FreeDmaBuffer(&audio.spare);
    return 0;
}

int16_t AudioBusy() {
    if (audio.ringCount == 0 && audio.effectLength == 0) return 0;
    // The caller waits for the sound to drain, and only the card's interrupts drain it:
    // each question is a turn of that wait.
    Idle();
    return 1;
}

void AudioShutdown() {
    if (!audio.hasAudio) return;
    // The handler and the card go before the buffers they use. Clearing hasAudio makes a second
    // call return at once.
    AudioUninstall();
    FreeDmaBuffer(&audio.ring);
    FreeDmaBuffer(&audio.spare);
    audio.hasAudio = 0;
}

// n must not exceed ringCount, or the count wraps. One subtraction is then enough: 16000 + 1000
// becomes 616.
void Advance(uint16_t n) {
    audio.ringCount = uint16_t(audio.ringCount - n);
    audio.ringRead = uint16_t(audio.ringRead + n);
    if (audio.ringRead >= audio.ringSize) audio.ringRead = uint16_t(audio.ringRead - audio.ringSize);
}

uint16_t Consume(uint16_t n) {
    if (n <= audio.ringCount) {
        Advance(n);
        return 0;
    }
    // With 200 bytes queued and n at 300, the ring is emptied and 100 is returned, which a caller
    // can add to skipBytes.
    uint16_t missing = uint16_t(n - audio.ringCount);
    audio.ringRead = audio.ringWrite;
    audio.ringCount = 0;
    return missing;
}

bool ChunkTooLarge(uint16_t length) { return length > audio.ringSize; }

// The ring may fill completely: ringCount, not the positions, tells full from empty, as both have
// ringRead equal to ringWrite.
bool RingHasRoom(uint16_t length) { return uint32_t(audio.ringCount) + length <= audio.ringSize; }

void StoreChunk(const uint8_t* data, uint16_t length) {
    uint8_t* ring = HostPtr(audio.ring.ptr);
    // The caller checks for room first. Writing 1000 bytes at 16000 puts 384 at the end and 616 at
    // the start, leaving ringWrite at 616.
    uint16_t first = std::min<uint16_t>(length, uint16_t(audio.ringSize - audio.ringWrite));
    std::memcpy(ring + audio.ringWrite, data, first);
    std::memcpy(ring, data + first, length - first);
    audio.ringWrite = uint16_t((audio.ringWrite + length) % audio.ringSize);
    audio.ringCount = uint16_t(audio.ringCount + length);
}

bool SkipCoveredBytes() {
    if (audio.skipBytes == 0) return true;
    // Equality takes the other path: 500 to skip with 500 queued empties the ring and returns
    // false. With 200 queued, 300 stay to be dropped from later chunks.
    if (audio.skipBytes < audio.ringCount) {
        Advance(audio.skipBytes);
        audio.skipBytes = 0;
        return true;
    }
    audio.skipBytes = uint16_t(audio.skipBytes - audio.ringCount);
    audio.ringRead = audio.ringWrite;
    audio.ringCount = 0;
    return false;
}

// Means something only while the channel is playing from spare.
uint16_t EffectPlayed() { return uint16_t(DmaAddress() - audio.spare.linear); }

uint16_t EffectPlayedSinceResume() {
    uint16_t played = EffectPlayed();
    // Gives 0 instead of a wrapped difference when the position is behind the resume point, as
    // after auto-initialised DMA has returned to the buffer's start.
    return played > audio.effectDoneAtResume ? uint16_t(played - audio.effectDoneAtResume) : 0;
}
