/*
 * Lays out movie data in memory: little-endian append helpers build chunk payloads, and two
 * builders pack finished streams into whole files. Both builders write their tables in the order
 * of the movie list, so with one list, entry i of the library and entry i of the buffer file mean
 * the same movie. Both tables close with one extra entry.
 */
#include "tools/film/movie_writer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

constexpr uint16_t kLibraryMark = 1020;
constexpr size_t kDirectoryEntrySize = 17;
constexpr size_t kNameField = 13;
constexpr size_t kChunkHeaderSize = 6;

void PutLong(Bytes& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(value >> (8 * i));
}

// Bytes the leading chunk takes, its 6-byte chunk header included, cut to the stream's size if
// that is smaller. A header naming two chunk types has 10 + 4 bytes of data, so the result is 20.
size_t HeaderChunkSize(const Bytes& stream) {
    if (stream.size() < kChunkHeaderSize) return stream.size();
    return std::min(stream.size(), kChunkHeaderSize + LongAt(stream, 2));
}

}  // namespace

uint16_t WordAt(const Bytes& bytes, size_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); }

uint32_t LongAt(const Bytes& bytes, size_t at) {
    return uint32_t(WordAt(bytes, at)) | uint32_t(WordAt(bytes, at + 2)) << 16;
}

void AppendWord(Bytes& out, uint16_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void AppendLong(Bytes& out, uint32_t value) {
    AppendWord(out, uint16_t(value));
    AppendWord(out, uint16_t(value >> 16));
}

void AppendChunk(Bytes& stream, uint16_t type, const Bytes& data) {
    AppendWord(stream, type);
    AppendLong(stream, uint32_t(data.size()));
    stream.insert(stream.end(), data.begin(), data.end());
}

Bytes HeaderChunkData(const MovieHeaderFields& header) {
    Bytes data;
    // No count of types is written: the chunk's length implies it, as only types follow these five
    // words.
    for (uint16_t word :
         {header.frameCount, header.rateCode, header.videoMode, header.width, header.height})
        AppendWord(data, word);
    for (uint16_t type : header.types) AppendWord(data, type);
    return data;
}

Bytes FullPaletteData(const uint8_t* colours) { return Bytes(colours, colours + 768); }

Bytes PartialPaletteData(uint16_t first, uint16_t count, const uint8_t* colours) {
    Bytes data;
    AppendWord(data, first);
    AppendWord(data, count);
    data.insert(data.end(), colours, colours + 3 * size_t(count));
    return data;
}

Bytes BuildLibrary(const std::vector<LibraryMovie>& movies) {
    // The player takes the library's geometry from the header chunk at offset 10: the first
    // record's stream, right after its length.
    if (movies.empty()) throw std::invalid_argument("a library needs at least one movie");
    Bytes out;
    AppendWord(out, kLibraryMark);
    AppendLong(out, 0);  // directory offset, known at the end
    std::vector<uint32_t> offsets;
    for (const LibraryMovie& movie : movies) {
        if (movie.name.empty() || movie.name.size() >= kNameField)
            throw std::invalid_argument("movie name \"" + movie.name +
                                        "\" does not fit a library entry (1 to 12 characters)");
        // Taken before the length is appended, so a directory offset leads to the record's length
        // field, not to its stream; the first one is 6.
        offsets.push_back(uint32_t(out.size()));
        AppendLong(out, uint32_t(movie.stream.size()));
        out.insert(out.end(), movie.stream.begin(), movie.stream.end());
    }
    // Must come before the directory's size word is appended: only now is the buffer's end the
    // directory's start.
    PutLong(out, 2, uint32_t(out.size()));
    size_t entries = movies.size() + 1;
    // The directory's size goes in 16 bits: 65535 / 17 allows 3855 entries, thus 3854 movies and
    // the terminator.
    if (entries * kDirectoryEntrySize > 0xFFFF)
        throw std::invalid_argument("too many movies for one library directory");
    AppendWord(out, uint16_t(entries * kDirectoryEntrySize));
    for (size_t i = 0; i < entries; ++i) {
        AppendLong(out, i < movies.size() ? offsets[i] : 0);
        char name[kNameField] = {};
        if (i < movies.size()) std::memcpy(name, movies[i].name.data(), movies[i].name.size());
        out.insert(out.end(), name, name + kNameField);
    }
    return out;
}

Bytes BuildBufferFile(const std::vector<LibraryMovie>& movies, uint32_t bytes) {
    size_t entries = movies.size() + 1;
    Bytes table;
    Bytes copies;
    // Each table entry takes 6 bytes (offset, held size) and the copies follow the table: one
    // movie makes a 12-byte table, so its copy starts at 12.
    uint32_t base = uint32_t(entries * 6);
    for (const LibraryMovie& movie : movies) {
        size_t held =
            std::max(HeaderChunkSize(movie.stream), std::min<size_t>(bytes, movie.stream.size()));
        if (held > 0xFFFF)
            throw std::invalid_argument("buffered part of " + movie.name + " (" +
                                        std::to_string(held) + " bytes) exceeds 65535 bytes");
        AppendLong(table, base + uint32_t(copies.size()));
        AppendWord(table, uint16_t(held));
        // The whole stream's size leads each copy; `held` does not count these 4 bytes.
        AppendLong(copies, uint32_t(movie.stream.size()));
        copies.insert(copies.end(), movie.stream.begin(), movie.stream.begin() + long(held));
    }
    AppendLong(table, 0xFFFFFFFFu);  // the terminating entry holds nothing
    AppendWord(table, 0);
    table.insert(table.end(), copies.begin(), copies.end());
    return table;
}
