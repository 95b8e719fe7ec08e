// Reduces full-colour pictures to one shared palette of at most 256 colours.
#pragma once
#include <cstdint>
#include <vector>

struct ReducedPictures {
    std::vector<uint8_t> palette;              // 3 bytes an entry, 8-bit
    std::vector<std::vector<uint8_t>> pixels;  // indexes, one vector per picture
};

// `rgba` holds width x height x 4 bytes per picture. Throws std::runtime_error when the
// quantizer fails.
ReducedPictures ReduceColours(const std::vector<std::vector<uint8_t>>& rgba, int width, int height);
