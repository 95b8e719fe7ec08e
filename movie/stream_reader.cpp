#include "movie/stream_reader.h"

#include <algorithm>
#include <cstring>

#include "machine/pc.h"
#include "movie/player_state.h"

using namespace machine;

StreamBuffer stream;

namespace {

// Conventional memory left to the rest of the program beside the ring.
constexpr int32_t kReserve = 8192;
// A ring that wastes this much of the memory it could use is worth a smaller read size.
constexpr int32_t kMaxWaste = 16384;
constexpr uint16_t kAllParagraphs = 0xFFFF;
// Piece of one string move in the wrap copy: the most a 16-bit offset reaches from a
// normalised pointer, in whole words.
constexpr uint32_t kCopyPiece = 65520;

uint32_t LargestFreeParagraphs() {
    uint16_t largest = 0;
    if (DosAllocMem(kAllParagraphs, &largest) == 0) {
        DosFreeMem(largest);  // a whole megabyte free: give it back
        return kAllParagraphs;
    }
    return largest;
}

uint16_t SizeClass(uint16_t size) {
    if (size >= 49152) return 49152;
    if (size >= 32768) return 32768;
    if (size >= 16384) return 16384;
    return uint16_t(size & ~0x1FFu);
}

uint16_t Shrink(uint16_t size) { return size == 49152 ? 32768 : uint16_t(size / 2); }

// The block at the top of free memory: a filler takes the bottom of the largest block, the
// request lands above it, and the filler is given back.
bool AllocateAtTop(uint32_t paragraphs, uint16_t* segment) {
    uint32_t largest = LargestFreeParagraphs();
    if (paragraphs > largest) return false;
    uint16_t filler = 0;
    bool haveFiller = false;
    if (paragraphs + 2 < largest) {
        haveFiller = DosAllocMem(uint16_t(largest - paragraphs - 2), &filler) == 0;
    }
    bool ok = DosAllocMem(uint16_t(paragraphs), segment) == 0;
    if (haveFiller) DosFreeMem(filler);
    return ok;
}

void Advance(uint32_t bytes) {
    stream.writePos += bytes;
    stream.buffered += bytes;
    if (stream.writePos >= stream.bufferEnd) stream.writePos = stream.bufferStart;
    stream.isEmpty = 0;
}

}  // namespace

uint32_t SlackSizeFor(uint16_t width, uint16_t height) { return uint32_t(width) * height + 6; }

int16_t SizeStreamBuffer(uint16_t width, uint16_t height, uint16_t requestedReadSize) {
    if (stream.allocated) return kSizeAlreadyAllocated;
    stream.slackSize = SlackSizeFor(width, height);
    // A header's window can claim far more slack than all of memory: then no room is left.
    const int64_t room = int64_t(LargestFreeParagraphs()) * 16 - stream.slackSize - kReserve;
    const int32_t avail = int32_t(std::max<int64_t>(room, 0));

    uint16_t size = requestedReadSize;
    if (avail / 2 < int32_t(size)) size = uint16_t(avail / 2);
    size = SizeClass(size);
    int32_t bufferSize = 0;
    while (size != 0) {
        bufferSize = (avail / size) * size;
        if (avail - bufferSize < kMaxWaste && bufferSize - size >= int32_t(stream.slackSize)) break;
        size = Shrink(size);
    }
    if (size == 0) return kSizeNoReadSize;

    uint32_t paragraphs = (uint32_t(bufferSize) + stream.slackSize + 15) / 16;
    uint16_t segment = 0;
    if (!AllocateAtTop(paragraphs, &segment)) return kSizeNoMemory;
    stream.readSize = size;
    stream.bufferSize = uint32_t(bufferSize);
    stream.bufferStart = uint32_t(segment) * 16;
    ResetStream();
    stream.allocated = 1;
    return kSizeOk;
}

void FreeStreamBuffer() {
    if (!stream.allocated) return;
    DosFreeMem(uint16_t(stream.bufferStart / 16));
    stream.allocated = 0;
}

void ResetStream() {
    stream.readPos = stream.writePos = stream.bufferStart;
    stream.bufferEnd = stream.bufferStart + stream.bufferSize;
    stream.buffered = 0;
    stream.isEmpty = 1;
    stream.atEnd = 0;
    player.pending = 0;
}

void StreamReadOnce() {
    if (stream.atEnd) return;
    if (!stream.isEmpty && stream.bufferSize - stream.buffered < stream.readSize) return;

    uint32_t n = stream.readSize;
    if (stream.isLibrary)
        n = std::min<uint32_t>(n, uint32_t(std::max<int32_t>(stream.remaining, 0)));
    n = std::min(n, stream.bufferEnd - stream.writePos);
    if (stream.isLibrary) {
        stream.remaining -= int32_t(n);
        if (stream.remaining <= 0) stream.atEnd = 1;
    }

    uint16_t done = 0;
    if (n > 0 && DosRead(Fileno(player.movieHandle), FarPtr::FromLinear(stream.writePos),
                         uint16_t(n), &done) != 0)
        done = 0;
    if (done < n) stream.atEnd = 1;
    Advance(done);
}

void StreamFill() {
    while (stream.bufferSize - stream.buffered >= stream.readSize && !stream.atEnd)
        StreamReadOnce();
}

bool StreamPreload(DosFile* file, uint32_t count) {
    if (count > stream.bufferSize - stream.buffered) return false;
    uint16_t done = 0;
    if (count > 0 &&
        DosRead(Fileno(file), FarPtr::FromLinear(stream.writePos), uint16_t(count), &done) != 0)
        done = 0;
    if (count > 0xFFFF || done < count) stream.atEnd = 1;
    if (done > 0) Advance(done);
    stream.remaining -= int32_t(count);
    if (stream.remaining <= 0) stream.atEnd = 1;
    return true;
}

void StreamUnwrap(uint32_t overhang) {
    uint32_t bytes = std::min(overhang, stream.slackSize);
    bytes = (bytes + 1) & ~1u;  // copied as words
    uint32_t from = stream.bufferStart;
    uint32_t to = stream.bufferEnd;
    while (bytes > 0) {
        uint32_t piece = std::min(bytes, kCopyPiece);
        std::memmove(HostPtr(to), HostPtr(from), piece);
        from += piece;
        to += piece;
        bytes -= piece;
    }
}

void StreamAbandon() {
    stream.atEnd = 1;
    stream.readPos = stream.writePos;
    stream.buffered = 0;
    stream.isEmpty = 1;
}
