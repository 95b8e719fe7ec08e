#include "movie/chunk_interpreter.h"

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

enum class Fetch {
    kReady,       // the whole chunk lies contiguous at readPos
    kIncomplete,  // more of it has still to be read
    kUnusable,    // it can never lie whole in the ring
};

struct Chunk {
    uint16_t type;
    uint32_t length;
    const uint8_t* data;
};

Chunk currentChunk{};

// Makes the chunk at readPos whole and contiguous, if its bytes are in the ring.
Fetch FetchChunk() {
    if (stream.buffered < kChunkHeaderSize) return Fetch::kIncomplete;
    if (stream.bufferEnd - stream.readPos < kChunkHeaderSize) StreamUnwrap(kChunkHeaderSize);
    const uint8_t* head = HostPtr(stream.readPos);
    uint32_t length = uint32_t(head[2]) | uint32_t(head[3]) << 8 | uint32_t(head[4]) << 16 |
                      uint32_t(head[5]) << 24;
    // Reads come only while a whole read has room, so a chunk must leave that much free.
    if (length > stream.bufferSize - stream.readSize - kChunkHeaderSize) return Fetch::kUnusable;
    uint32_t size = length + kChunkHeaderSize;
    if (size > stream.buffered) return Fetch::kIncomplete;
    if (stream.readPos + size > stream.bufferEnd) {
        uint32_t overhang = stream.readPos + size - stream.bufferEnd;
        if (overhang > stream.slackSize) return Fetch::kUnusable;
        StreamUnwrap(overhang);
    }
    currentChunk = Chunk{uint16_t(head[0] | head[1] << 8), length, head + kChunkHeaderSize};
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

bool IsFrame(uint16_t type) { return type <= kLastFrameType; }
bool IsPalette(uint16_t type) { return type == kFullPaletteChunk || type == kPartialPaletteChunk; }
bool IsOurAudio(uint16_t type) {
    return IsAudioChunk(type) && player.hasAudio && type == uint16_t(player.audioType) &&
           currentChunk.length <= kMostAudioFed;
}

void DrawFrame(int16_t priming) {
    MovieDrawing = 1;
    if (MovieBeforeFrame) MovieBeforeFrame(priming);
    decoderTable[currentChunk.type](currentChunk.data, currentChunk.length);
    MovieDrawing = 0;
    if (MovieAfterFrame) MovieAfterFrame(priming);
    ++player.framesShown;
}

bool FeedAudio() { return AudioFeed(currentChunk.data, uint16_t(currentChunk.length)) != 0; }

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
        ApplyPalette(type, currentChunk.data, currentChunk.length);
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
        ApplyPrimingPalette(type, currentChunk.data, currentChunk.length, fade);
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
