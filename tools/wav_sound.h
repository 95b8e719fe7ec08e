// WAV files of film sound: 8-bit unsigned mono PCM at 8000 or 11000 Hz.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct WavSound {
    uint32_t sampleRate = 0;
    std::vector<uint8_t> samples;
};

// Throws std::runtime_error naming the file and what is wrong with it.
WavSound ReadWav(const std::string& path);
// The audio chunk type that plays sound at this rate: 21 for 8000 Hz, 22 for 11000 Hz.
uint16_t AudioChunkType(uint32_t sampleRate);
