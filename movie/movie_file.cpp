#include "movie/movie_file.h"

#include <algorithm>
#include <cstdint>

#include "audio/audio_stream.h"
#include "machine/pc.h"
#include "movie/movie_player.h"
#include "movie/player_state.h"
#include "movie/stream_reader.h"

using namespace machine;

namespace {

constexpr uint32_t kMinHeaderWords = 6;
constexpr uint32_t kNoBufferedCopy = 0xFFFFFFFFu;
constexpr uint32_t kReadPiece = 0xFFF0;

FarPtr directory{};
FarPtr bufferTable{};
uint16_t directorySize = 0;
uint32_t headerLength = 0;  // data bytes of the last header chunk read

// One DOS block for `bytes`, at least a paragraph; a null pointer when there is no room.
FarPtr AllocBlock(uint32_t bytes) {
    uint32_t paragraphs = std::max<uint32_t>((bytes + 15) / 16, 1);
    uint16_t segment = 0;
    if (paragraphs > 0xFFFF || DosAllocMem(uint16_t(paragraphs), &segment) != 0) return FarPtr{};
    return FarPtr{segment, 0};
}

void FreeBlock(FarPtr& block) {
    if (!block.IsNull()) DosFreeMem(block.seg);
    block = FarPtr{};
}

// Reads `count` bytes into machine memory in as many DOS reads as it takes.
bool ReadInto(DosFile* file, FarPtr dst, uint32_t count) {
    uint32_t at = dst.Linear();
    while (count > 0) {
        uint16_t piece = uint16_t(std::min(count, kReadPiece));
        uint16_t done = 0;
        if (DosRead(Fileno(file), FarPtr::FromLinear(at), piece, &done) != 0 || done < piece)
            return false;
        at += piece;
        count -= piece;
    }
    return true;
}

// A few bytes for the player's own use: read through a scratch DOS block.
bool ReadSmall(DosFile* file, void* dst, uint16_t count) {
    FarPtr scratch = AllocBlock(count);
    if (scratch.IsNull()) return false;
    bool ok = ReadInto(file, scratch, count);
    if (ok) std::copy_n(HostPtr(scratch), count, static_cast<uint8_t*>(dst));
    FreeBlock(scratch);
    return ok;
}

struct ChunkHead {
    uint16_t type;
    uint32_t length;
};

bool ReadChunkHead(DosFile* file, ChunkHead* head) {
    uint8_t bytes[kChunkHeaderSize];
    if (!ReadSmall(file, bytes, sizeof bytes)) return false;
    head->type = uint16_t(bytes[0] | bytes[1] << 8);
    head->length = uint32_t(bytes[2]) | uint32_t(bytes[3]) << 8 | uint32_t(bytes[4]) << 16 |
                   uint32_t(bytes[5]) << 24;
    return true;
}

bool ReadLong(DosFile* file, uint32_t* value) {
    uint8_t bytes[4];
    if (!ReadSmall(file, bytes, sizeof bytes)) return false;
    *value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
             uint32_t(bytes[3]) << 24;
    return true;
}

// Header words into the player state; the type list may refuse the header or bring audio.
bool TakeHeaderFields(FarPtr data, uint32_t words) {
    MovieTiming timing = TimingFromRateCode(PeekW(FarPtr{data.seg, 2}));
    // Every derived value divides by the rate, and a film faster than 30 frames a second
    // would give a frame step of 0: the scene's frame number would never move.
    if (timing.rate == 0 || timing.frameStep == 0) return false;
    player.frameCount = PeekW(FarPtr{data.seg, 0});
    player.videoMode = PeekW(FarPtr{data.seg, 4});
    player.width = PeekW(FarPtr{data.seg, 6});
    player.height = PeekW(FarPtr{data.seg, 8});
    player.rate = timing.rate;
    player.msPerFrame = timing.msPerFrame;
    player.framePeriod = timing.framePeriod;
    MovieFrameStep = timing.frameStep;
    for (uint32_t i = 5; i < words; ++i) {
        uint16_t type = PeekW(FarPtr::FromLinear(data.Linear() + 2 * i));
        if (type == 1 || type == 3) return false;
        if (IsAudioChunk(type) && !player.hasAudio && AudioInit(int16_t(type))) {
            player.audioType = int16_t(type);
            player.hasAudio = 1;
        }
    }
    return true;
}

// The directory and the buffer file's table, replacing any read before.
bool ReadDirectory(DosFile* file, uint32_t directoryOffset) {
    FreeBlock(directory);
    FreeBlock(bufferTable);
    directorySize = 0;
    uint8_t sizeBytes[2];
    DosSeek(Fileno(file), int32_t(directoryOffset), 0, nullptr);
    if (!ReadSmall(file, sizeBytes, 2)) return false;
    uint16_t size = uint16_t(sizeBytes[0] | sizeBytes[1] << 8);
    uint32_t entries = size / kDirectoryEntrySize;
    directory = AllocBlock(size);
    bufferTable = AllocBlock(entries * kBufferTableEntrySize);
    bool ok = !directory.IsNull() && !bufferTable.IsNull() && ReadInto(file, directory, size);
    if (ok && player.bufferHandle) {
        ok = ReadInto(player.bufferHandle, bufferTable, entries * kBufferTableEntrySize);
    } else if (ok) {
        for (uint32_t i = 0; i < entries; ++i) {
            PokeD(FarPtr{bufferTable.seg, uint16_t(i * kBufferTableEntrySize)}, kNoBufferedCopy);
            PokeW(FarPtr{bufferTable.seg, uint16_t(i * kBufferTableEntrySize + 4)}, 0);
        }
    }
    if (!ok) {
        FreeBlock(directory);
        FreeBlock(bufferTable);
        return false;
    }
    directorySize = size;
    return true;
}

FarPtr EntryAt(uint16_t index) {
    return FarPtr{directory.seg, uint16_t(index * kDirectoryEntrySize)};
}

bool EntryNameIsEmpty(uint16_t index) {
    return PeekB(FarPtr{directory.seg, uint16_t(index * kDirectoryEntrySize + 4)}) == 0;
}

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Names compare without regard to the case of a-z; an entry's name ends at its NUL or at
// the end of its 13 bytes.
bool EntryNameIs(uint16_t index, const char* name) {
    const uint8_t* entryName = HostPtr(EntryAt(index)) + 4;
    for (uint32_t i = 0; i < kDirectoryNameSize; ++i) {
        char e = char(entryName[i]);
        if (FoldCase(e) != FoldCase(name[i])) return false;
        if (e == 0) return true;
    }
    return name[kDirectoryNameSize] == 0;
}

// The entry a name opens: "@" takes the next entry in directory order. -1 when none.
int32_t FindEntry(const char* name) {
    uint16_t entries = DirectoryEntries();
    if (name[0] == '@') {
        uint16_t index = player.nextEntry++;
        return (index < entries && !EntryNameIsEmpty(index)) ? index : -1;
    }
    for (uint16_t i = 0; i < entries && !EntryNameIsEmpty(i); ++i)
        if (EntryNameIs(i, name)) return i;
    return -1;
}

void CloseMovieHandle() {
    if (player.movieHandle) Fclose(player.movieHandle);
    player.movieHandle = nullptr;
}

// A movie whose start cannot be read is given up with its file.
int16_t BadMovie() {
    CloseMovieHandle();
    return kMovieBadHeader;
}

int16_t LocateInLibrary(const char* name) {
    int32_t index = FindEntry(name);
    if (index < 0 || !player.movieHandle) return kMovieNotFound;
    uint16_t library = Fileno(player.movieHandle);
    uint32_t recordOffset = PeekD(EntryAt(uint16_t(index)));
    FarPtr tableEntry{bufferTable.seg, uint16_t(index * kBufferTableEntrySize)};
    uint32_t bufferOffset = PeekD(tableEntry);
    uint16_t bufferedLength = PeekW(FarPtr{tableEntry.seg, uint16_t(tableEntry.off + 4)});

    uint32_t streamLength = 0;
    if (bufferedLength > 0 && player.bufferHandle) {
        DosSeek(Fileno(player.bufferHandle), int32_t(bufferOffset), 0, nullptr);
        if (!ReadLong(player.bufferHandle, &streamLength)) return BadMovie();
        stream.remaining = int32_t(streamLength);
        if (ReadMovieHeader(player.bufferHandle) != 0) return BadMovie();
        DosSeek(library, int32_t(recordOffset + bufferedLength + 4), 0, nullptr);
        // The buffered copy holds the header chunk too; the rest of it goes to the ring.
        uint32_t rest = uint32_t(bufferedLength) - (headerLength + kChunkHeaderSize);
        if (!StreamPreload(player.bufferHandle, rest)) return BadMovie();
    } else {
        DosSeek(library, int32_t(recordOffset), 0, nullptr);
        if (!ReadLong(player.movieHandle, &streamLength)) return BadMovie();
        stream.remaining = int32_t(streamLength);
        if (ReadMovieHeader(player.movieHandle) != 0) return BadMovie();
    }
    stream.isLibrary = 1;
    return kMovieOk;
}

int16_t LocateFile(const char* name) {
    CloseMovieHandle();
    player.movieHandle = Fopen(name, "rb");
    if (!player.movieHandle) return kMovieNotFound;
    if (ReadMovieHeader(player.movieHandle) != 0) return BadMovie();
    return kMovieOk;
}

}  // namespace

MovieTiming TimingFromRateCode(uint16_t rateCode) {
    uint16_t whole = rateCode & 0xFF;
    int16_t denominator = int16_t((rateCode >> 8) & 0x0F);
    int16_t numerator = int16_t(rateCode >> 12);
    uint16_t rate = uint16_t(whole << 8);
    if (denominator != 0) rate = uint16_t(rate | int16_t(numerator * 256 / denominator));
    if (rate == 0) return MovieTiming{};
    return MovieTiming{rate, int16_t(7680 / int32_t(rate)), 256000u / rate, 305487360u / rate};
}

int16_t ReadMovieHeader(DosFile* file) {
    ChunkHead head;
    if (!ReadChunkHead(file, &head)) return 1;
    bool library = false;
    uint32_t directoryOffset = 0;
    if (head.type == kLibraryMark) {
        library = true;
        stream.isLibrary = 1;
        directoryOffset = head.length;
        uint8_t ignored[4];
        if (!ReadSmall(file, ignored, sizeof ignored)) return 1;
        if (!ReadChunkHead(file, &head) || head.type != 0) return 1;
    } else if (head.type == 0) {
        stream.isLibrary = 0;
        // A damaged length may exceed what is left, or any count: the stream then has nothing
        // left, and the count must not wrap into a positive one.
        int64_t left = int64_t(stream.remaining) - (int64_t(head.length) + kChunkHeaderSize);
        stream.remaining = int32_t(std::max<int64_t>(left, INT32_MIN));
    } else {
        return 1;
    }

    uint32_t words = head.length / 2;
    if (words < kMinHeaderWords) return 1;
    FarPtr data = AllocBlock(head.length);
    if (data.IsNull()) return 1;
    bool ok = ReadInto(file, data, head.length) && TakeHeaderFields(data, words);
    FreeBlock(data);
    if (!ok) return 1;
    headerLength = head.length;

    if (library && !ReadDirectory(file, directoryOffset)) return 1;
    return 0;
}

int16_t LocateMovie(const char* name) {
    return stream.isLibrary ? LocateInLibrary(name) : LocateFile(name);
}

uint16_t DirectoryEntries() { return uint16_t(directorySize / kDirectoryEntrySize); }
