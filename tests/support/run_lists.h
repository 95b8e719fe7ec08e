// Run-list pictures for tests, built in a few lines.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace test_support {

struct Run {
    uint16_t offset;               // y * 320 + x from the picture's origin
    std::vector<uint8_t> pixels;
};

inline std::vector<uint8_t> RunList(const std::vector<Run>& runs) {
    std::vector<uint8_t> list;
    auto word = [&list](uint16_t w) {
        list.push_back(uint8_t(w));
        list.push_back(uint8_t(w >> 8));
    };
    for (const Run& run : runs) {
        word(uint16_t(run.pixels.size()));
        word(run.offset);
        list.insert(list.end(), run.pixels.begin(), run.pixels.end());
    }
    word(0);
    return list;
}

// A solid width x height block of one colour, one run a row.
inline std::vector<uint8_t> Block(int width, int height, uint8_t colour) {
    std::vector<Run> runs;
    for (int row = 0; row < height; ++row)
        runs.push_back({uint16_t(row * 320), std::vector<uint8_t>(size_t(width), colour)});
    return RunList(runs);
}

}  // namespace test_support
