// The audio stream's one state, shared by the card's interrupt handler and the main
// program, with the ring operations both DMA builds use. The main program changes it only
// with interrupts disabled.
#pragma once
#include <cstdint>

#include "machine/types.h"

// A DOS block the 8237 can reach in one piece.
struct AudioBuffer {
    machine::FarPtr ptr;
    uint32_t linear = 0;
};

struct AudioState {
    int16_t hasAudio = 0;
    uint16_t sampleRate = 0;
    AudioBuffer ring, spare;
    uint16_t ringSize = 0, spareSize = 0;
    uint16_t ringRead = 0, ringWrite = 0;  // oldest queued byte, next free byte
    uint16_t ringCount = 0;
    uint16_t effectLength = 0;        // bytes of the effect playing from spare; 0 when none
    uint16_t effectDoneAtResume = 0;  // bytes of it already played when the stream resumed
    uint16_t skipBytes = 0;           // film sound still to drop: an effect covered its time
    int16_t streamPaused = 0;
    int16_t blockActive = 0;  // a film block is playing and its interrupt is awaited
    uint16_t dmaPos = 0;      // offset in ring where the block now playing began
    uint16_t blockLen = 0;
    int16_t stalled = 0;  // the film sound ran dry and was stopped
    int32_t stallStart = 0;
    uint16_t audioType = 0;
};

extern AudioState audio;

constexpr uint16_t kRingBytes = 16384;
constexpr uint16_t kMaxBlockBytes = 1024;

// Supplied by each DMA build.
extern const uint16_t kSpareBytes;
void AudioInterrupt();

void Advance(uint16_t n);
// Drops n queued bytes, or all of them when fewer are queued; gives how many of the n were
// not queued.
uint16_t Consume(uint16_t n);
// A chunk of this length can never be queued: the ring is smaller.
bool ChunkTooLarge(uint16_t length);
bool RingHasRoom(uint16_t length);
// Copies a chunk in at ringWrite, wrapping at the ring's end.
void StoreChunk(const uint8_t* data, uint16_t length);
// Drops the film sound an effect covered; false when nothing is left queued.
bool SkipCoveredBytes();
// Bytes of the effect played so far, and of those the ones played since the stream resumed.
uint16_t EffectPlayed();
uint16_t EffectPlayedSinceResume();
