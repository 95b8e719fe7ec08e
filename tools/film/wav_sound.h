// Film sound held in memory: 8-bit unsigned mono at 8000 or 11000 Hz.
#pragma once
#include <cstdint>
#include <vector>

struct WavSound {
    uint32_t sampleRate = 0;
    std::vector<uint8_t> samples;
};

// The audio chunk type that plays sound at this rate: 21 for 8000 Hz, 22 for 11000 Hz; 0 for
// a rate the card does not play film sound at.
uint16_t AudioChunkType(uint32_t sampleRate);
