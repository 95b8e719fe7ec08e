// What keeps a movie from playing in the games, or from playing beside the other movies of a
// library: each problem one line, all of them found at once.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/file_bytes.h"

// What the player keeps from a library's first movie for every other one.
struct StreamShape {
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t videoMode = 0;
    uint16_t audioType = 0;  // the first audio type of the header's list, 0 for none
};

struct StreamCheck {
    std::vector<std::string> problems;
    std::optional<StreamShape> shape;  // when the header could be read
    // The problem of a chunk that runs past the end (the stream plays up to there), or "".
    std::string cut;
};

// The stream of `file` between `start` and `end`.
StreamCheck CheckStream(const Bytes& file, size_t start, size_t end);
// How `shape` differs from the first movie's in what the player keeps from that one.
std::vector<std::string> DifferencesFromFirst(const StreamShape& first, const StreamShape& shape);
// Every problem of a movie or library file, each beginning with the file's name (and the
// library entry's). Throws std::runtime_error for a file that cannot be read.
std::vector<std::string> CheckMovieFile(const std::string& path);
