// Movie and library files: the header chunk and its derived values, the library directory
// with the buffer file's table, and finding a scene's movie in either.
#pragma once
#include <cstdint>

#include "machine/libc/stdio.h"

constexpr uint16_t kLibraryMark = 1020;  // first word of a library file
constexpr uint32_t kDirectoryEntrySize = 17;
constexpr uint32_t kDirectoryNameSize = 13;
constexpr uint32_t kBufferTableEntrySize = 6;
constexpr uint32_t kChunkHeaderSize = 6;
// Audio chunks: one of these types per movie is played.
constexpr uint16_t kFirstAudioChunk = 16;
constexpr uint16_t kLastAudioChunk = 22;
constexpr bool IsAudioChunk(uint16_t type) {
    return type >= kFirstAudioChunk && type <= kLastAudioChunk;
}

// The values a header's rate code gives.
struct MovieTiming {
    uint16_t rate;  // frames per second, 8.8 fixed point; 0 for a rate code that gives none
    int16_t frameStep;
    uint32_t msPerFrame;
    uint32_t framePeriod;
};
MovieTiming TimingFromRateCode(uint16_t rateCode);

// Reads a header chunk at the file's position into the player state: 0, or 1 when it is
// missing, short or invalid. A library's header also brings its directory and the buffer
// file's table.
int16_t ReadMovieHeader(machine::DosFile* file);
// Finds the scene's movie in the library or as a file and reads its header: 0, -2 or -3.
int16_t LocateMovie(const char* name);
// Entries in the library directory read by the last library header (0 without one).
uint16_t DirectoryEntries();
