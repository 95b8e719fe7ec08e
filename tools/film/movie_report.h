// What a movie or library file holds, as mmtool info prints it.
#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/film/movie_writer.h"

struct ChunkRecord {
    size_t offset;  // in the file
    uint16_t type;
    uint32_t length;
};

struct DirectoryRecord {
    std::string name;
    uint32_t recordOffset;
    uint32_t streamLength;
};

// The stream's chunks between `start` and `end`; throws std::runtime_error naming the file
// and offset of a chunk that runs past the end.
std::vector<ChunkRecord> ListChunks(const Bytes& file, size_t start, size_t end,
                                    const std::string& path);
bool IsLibrary(const Bytes& file);
// Whether two movie names are one to the player, which compares them without regard to the
// case of a-z.
bool SameMovieName(const std::string& a, const std::string& b);
// Throws std::runtime_error naming the file and what is wrong with its directory.
std::vector<DirectoryRecord> ReadDirectoryOf(const Bytes& file, const std::string& path);
// The stream of a library entry (names compare without regard to case): its start and end.
std::pair<size_t, size_t> EntryStream(const Bytes& file, const std::string& path,
                                      const std::string& name);

// Prints the header, its derived values and the chunk table of the movie, or of the library
// entry `scene`; for a library without one, its directory. Throws std::runtime_error.
void DescribeMovieFile(const std::string& path, const std::optional<std::string>& scene,
                       std::ostream& out);
