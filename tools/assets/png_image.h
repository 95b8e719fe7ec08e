// PNG pictures in and out: an indexed picture keeps its palette and indexes exactly; any
// other kind is read as 8-bit red, green, blue, alpha.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
    int width = 0;
    int height = 0;
    bool indexed = false;
    std::vector<uint8_t> pixels;   // indexed: width x height indexes; else 4 bytes a pixel
    std::vector<uint8_t> palette;  // indexed only: 3 bytes an entry, 8-bit
};

// The largest width and height the tools read: more than any screen of the games takes, and
// small enough that a picture's pixels always fit in memory.
constexpr uint32_t kMaxPngSide = 4096;

// Throws std::runtime_error naming the file when it cannot be read as a PNG, or when its
// header claims a picture larger than kMaxPngSide either way (before anything is allocated).
PngImage ReadPng(const std::string& path);
// `rgb` is width x height x 3 bytes. Throws std::runtime_error naming the file.
void WritePngRgb(const std::string& path, const uint8_t* rgb, int width, int height);
// `indexes` is width x height palette indexes, `palette` 3 bytes an entry (at most 256).
// Throws std::runtime_error naming the file.
void WritePngIndexed(const std::string& path, const uint8_t* indexes, int width, int height,
                     const std::vector<uint8_t>& palette);
