#include "movie/chunk_interpreter.h"

#include <algorithm>
#include <cstring>

#include "audio/audio_stream.h"
#include "machine/pc.h"
#include "movie/decoder_table.h"
#include "movie/movie_file.h"
#include "movie/movie_player.h"
#include "movie/palette.h"
#include "movie/playback_clock.h"
#include "movie/player_state.h"
#include "movie/stream_reader.h"

using namespace machine;

namespace {

constexpr uint16_t kLastFrameType = 15;
constexpr uint32_t kMostAudioFed = 0xFFFF;  // the audio stream takes 16-bit lengths
constexpr uint32_t kMostPaletteBytes = 4 + 768;  // a partial palette of every entry

enum class Fetch {
    kReady,       // the whole chunk is in the ring
    kIncomplete,  // more of it has still to be read
    kUnusable,    // it can never lie whole in the ring
};

// A chunk's data as it lies in the ring: `first` bytes at `data`, and the rest from the
// ring's start when the chunk wraps further than the slack can mirror.
struct Chunk {
    uint16_t type;
    uint32_t length;
    const uint8_t* data;
    uint32_t first;
    const uint8_t* rest;
    int partsFed;  // sound parts the audio stream has taken
};

Chunk currentChunk{};

bool IsFrame(uint16_t type) { return type <= kLastFrameType; }
bool IsPalette(uint16_t type) { return type == kFullPaletteChunk || type == kPartialPaletteChunk; }
bool IsOurAudio(uint16_t type) {
    return IsAudioChunk(type) && player.hasAudio && type == uint16_t(player.audioType) &&
           currentChunk.length <= kMostAudioFed;
}

// Reads go on while a whole read has room and while the ring is empty, so a chunk that is
// not yet whole waits for more only while one of those holds; otherwise it never will be.
bool RingCanTakeMore() {
    return !stream.atEnd &&
           (stream.isEmpty || stream.bufferSize - stream.buffered >= stream.readSize);
}

// Makes the chunk at readPos whole, and contiguous where its slack allows; beyond that a
// frame cannot be decoded in place, and anything else is read in its two parts.
Fetch FetchChunk() {
    if (stream.buffered < kChunkHeaderSize) return Fetch::kIncomplete;
    if (stream.bufferEnd - stream.readPos < kChunkHeaderSize) StreamUnwrap(kChunkHeaderSize);
    const uint8_t* head = HostPtr(stream.readPos);
    uint16_t type = uint16_t(head[0] | head[1] << 8);
    uint32_t length = uint32_t(head[2]) | uint32_t(head[3]) << 8 | uint32_t(head[4]) << 16 |
                      uint32_t(head[5]) << 24;
    if (length > stream.bufferSize - kChunkHeaderSize) return Fetch::kUnusable;
    uint32_t size = length + kChunkHeaderSize;
    if (size > stream.buffered)
        return RingCanTakeMore() ? Fetch::kIncomplete : Fetch::kUnusable;
    currentChunk = Chunk{type, length, head + kChunkHeaderSize, length, nullptr, 0};
    uint32_t dataPos = stream.readPos + kChunkHeaderSize;
    if (dataPos + length <= stream.bufferEnd) return Fetch::kReady;
    uint32_t overhang = dataPos + length - stream.bufferEnd;
    if (overhang <= stream.slackSize) {
        StreamUnwrap(overhang);
    } else if (dataPos >= stream.bufferEnd) {
        currentChunk.data = HostPtr(dataPos - stream.bufferSize);  // only the header wrapped
    } else if (IsFrame(type)) {
        return Fetch::kUnusable;
    } else {
        currentChunk.first = stream.bufferEnd - dataPos;
        currentChunk.rest = HostPtr(stream.bufferStart);
    }
    return Fetch::kReady;
}

void ConsumeChunk() {
    player.pending = 0;
    uint32_t size = currentChunk.length + kChunkHeaderSize;
    stream.buffered -= size;
    stream.readPos += size;
    if (stream.readPos >= stream.bufferEnd) stream.readPos -= stream.bufferSize;
    if (stream.readPos == stream.writePos) stream.isEmpty = 1;
}

void DrawFrame(int16_t priming) {
    MovieDrawing = 1;
    if (MovieBeforeFrame) MovieBeforeFrame(priming);
    decoderTable[currentChunk.type](currentChunk.data, currentChunk.length);
    MovieDrawing = 0;
    if (MovieAfterFrame) MovieAfterFrame(priming);
    ++player.framesShown;
}

// A sound chunk in two parts is fed part by part; a part taken stays taken while the next
// waits for room.
bool FeedAudio() {
    const uint8_t* parts[] = {currentChunk.data, currentChunk.rest};
    uint32_t lengths[] = {currentChunk.first, currentChunk.length - currentChunk.first};
    for (; currentChunk.partsFed < 2; ++currentChunk.partsFed) {
        int part = currentChunk.partsFed;
        if (lengths[part] > 0 && AudioFeed(parts[part], uint16_t(lengths[part])) == 0) return false;
    }
    return true;
}

// Palette chunks are small: one in two parts is joined on the stack. Bytes past the
// largest palette chunk mean nothing to the palette.
template <typename Apply>
void WithWholePalette(Apply apply) {
    if (currentChunk.first == currentChunk.length) {
        apply(currentChunk.data, currentChunk.length);
        return;
    }
    uint8_t joined[kMostPaletteBytes];
    uint32_t length = std::min<uint32_t>(currentChunk.length, sizeof joined);
    uint32_t first = std::min(currentChunk.first, length);
    std::memcpy(joined, currentChunk.data, first);
    std::memcpy(joined + first, currentChunk.rest, length - first);
    apply(joined, length);
}

// All of the film has been read and handled; the sound may still be playing.
bool StreamFinished() { return stream.atEnd && stream.isEmpty; }

// A finished film ends once its sound has drained. Until then the caller spins on what the
// audio interrupt changes, so the interrupts must be let in on every turn.
bool SoundDrained() {
    if (!AudioBusy()) return true;
    Idle();
    return false;
}

// False when the chunk must wait: a frame not yet due, or sound the ring has no room for.
bool HandleChunk() {
    uint16_t type = currentChunk.type;
    if (IsFrame(type)) {
        if (MovieClock() < MovieNextDue) return false;
        DrawFrame(0);
        MovieNextDue += player.framePeriod;
    } else if (IsOurAudio(type)) {
        return FeedAudio();
    } else if (IsPalette(type)) {
        WithWholePalette([type](const uint8_t* data, uint32_t length) {
            ApplyPalette(type, data, length);
        });
    }
    return true;
}

void HandlePrimingChunk(bool fade) {
    uint16_t type = currentChunk.type;
    if (IsFrame(type))
        DrawFrame(1);
    else if (IsOurAudio(type))
        FeedAudio();  // a full ring only loses this piece of the opening sound
    else if (IsPalette(type))
        WithWholePalette([type, fade](const uint8_t* data, uint32_t length) {
            ApplyPrimingPalette(type, data, length, fade);
        });
}

// Fetches the next chunk; a stream that ends inside a chunk, or a chunk too big for the
// ring, ends the movie's reading so that the movie can end.
bool FetchOrGiveUp() {
    Fetch fetched = FetchChunk();
    if (fetched == Fetch::kReady) return true;
    if (fetched == Fetch::kUnusable || stream.atEnd) StreamAbandon();
    return false;
}

}  // namespace

int16_t AdvanceChunk() {
    if (!player.pending) {
        if (StreamFinished()) return SoundDrained() ? kMovieEnded : kMovieOk;
        if (!stream.atEnd) StreamReadOnce();
        if (!FetchOrGiveUp()) return StreamFinished() && SoundDrained() ? kMovieEnded : kMovieOk;
    }
    if (!HandleChunk()) {
        // A refused sound chunk waits for the audio interrupt to make room.
        if (!IsFrame(currentChunk.type)) Idle();
        player.pending = 1;
        return kMovieOk;
    }
    ConsumeChunk();
    return kMovieOk;
}

void PrimeMovie(bool fill, bool fade) {
    BeginPrimingPalette();
    while (!StreamFinished()) {
        if (fill)
            StreamFill();
        else if (stream.buffered < kChunkHeaderSize)
            StreamReadOnce();
        Fetch fetched = FetchChunk();
        while (!fill && fetched == Fetch::kIncomplete) {
            uint32_t before = stream.buffered;
            StreamReadOnce();
            if (stream.buffered == before) break;
            fetched = FetchChunk();
        }
        if (fetched != Fetch::kReady) {
            if (fetched == Fetch::kUnusable || stream.atEnd) StreamAbandon();
            break;
        }
        if (player.framesShown != 0) {
            // After the first frame only its palette is still taken in.
            if (!IsPalette(currentChunk.type)) break;
            HandlePrimingChunk(fade);
            ConsumeChunk();
            break;
        }
        HandlePrimingChunk(fade);
        ConsumeChunk();
    }
    FinishPrimingPalette(fade);
    if (fill) StreamFill();
    RebaseClock();
    AudioResume();
    MovieNextDue = MovieClock() + player.framePeriod;
}
