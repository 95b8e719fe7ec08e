// The stream buffer: a ring in conventional memory filled from disk in fixed-size reads,
// from which the chunk interpreter takes whole chunks in place.
#pragma once
#include <cstdint>

#include "machine/libc/stdio.h"

struct StreamBuffer {
    uint16_t readSize;     // bytes per disk read
    uint32_t slackSize;    // room after the ring for one raw frame chunk that wraps
    uint32_t bufferSize;   // ring size, a whole multiple of readSize
    uint32_t bufferStart;  // linear addresses in machine memory
    uint32_t bufferEnd;
    uint32_t readPos;
    uint32_t writePos;
    uint32_t buffered;  // bytes between readPos and writePos
    int16_t isEmpty;    // readPos has caught up with writePos (equal also when full)
    int16_t atEnd;      // nothing more will be read for this movie
    int16_t isLibrary;
    int32_t remaining;  // library only: bytes of the stream not yet read
    int16_t allocated;
};

extern StreamBuffer stream;

enum SizeResult : int16_t {
    kSizeOk = 0,
    kSizeNoReadSize = 3,
    kSizeNoMemory = 4,
    kSizeAlreadyAllocated = 5,
};

// The room after the ring for frames of width x height: one raw frame chunk. A frame chunk
// no longer than that can always be drawn in place, wherever the ring wraps it.
uint32_t SlackSizeFor(uint16_t width, uint16_t height);
// Sizes the ring for frames of width x height from the largest free DOS block and takes it
// from the top of free memory. The read size starts from `requestedReadSize`.
int16_t SizeStreamBuffer(uint16_t width, uint16_t height, uint16_t requestedReadSize);
void FreeStreamBuffer();
void ResetStream();
// One disk read of at most readSize bytes into the ring, when there is room for it.
void StreamReadOnce();
void StreamFill();
// The start of a library movie held in the buffer file: count bytes in one read. False when
// that part cannot fit in the ring (nothing is read then).
bool StreamPreload(machine::DosFile* file, uint32_t count);
// Makes a chunk that runs `overhang` bytes past the ring's end contiguous.
void StreamUnwrap(uint32_t overhang);
// Gives up the rest of the movie: a chunk that can never be made whole.
void StreamAbandon();
