// Builds movie streams, library files and buffer files in memory, byte for byte as the
// player reads them (little-endian, chunks of {type, length, data}).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/file_bytes.h"

struct MovieHeaderFields {
    uint16_t frameCount = 0;
    uint16_t rateCode = 0x000F;  // 15 frames per second
    uint16_t videoMode = 0x13;
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<uint16_t> types;  // every chunk type the stream holds
};

// Little-endian values read back; `at` + size must lie inside `bytes`.
uint16_t WordAt(const Bytes& bytes, size_t at);
uint32_t LongAt(const Bytes& bytes, size_t at);

void AppendWord(Bytes& out, uint16_t value);
void AppendLong(Bytes& out, uint32_t value);
void AppendChunk(Bytes& stream, uint16_t type, const Bytes& data);

Bytes HeaderChunkData(const MovieHeaderFields& header);
Bytes FullPaletteData(const uint8_t* colours);  // 768 bytes of 6-bit values
Bytes PartialPaletteData(uint16_t first, uint16_t count, const uint8_t* colours);

struct LibraryMovie {
    std::string name;  // 8.3 form such as "scene28.mm"
    Bytes stream;      // header chunk first
};

// The library: mark, directory offset, then each movie record and the directory with its
// terminating empty entry. Throws std::invalid_argument for a name that does not fit.
Bytes BuildLibrary(const std::vector<LibraryMovie>& movies);
// The buffer file holding the first `bytes` of each stream (at least its header chunk):
// one table entry per directory entry, the terminating one included. Throws
// std::invalid_argument when a buffered part would not fit its 16-bit length.
Bytes BuildBufferFile(const std::vector<LibraryMovie>& movies, uint32_t bytes);
