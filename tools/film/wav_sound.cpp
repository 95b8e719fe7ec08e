/*
 * Finds a sample rate's audio chunk type in a small table, by exact match only.
 */
#include "tools/film/wav_sound.h"

namespace {

struct RateType {
    uint32_t rate;
    uint16_t chunkType;
};
constexpr RateType kRates[] = {{8000, 21}, {11000, 22}};

}  // namespace

uint16_t AudioChunkType(uint32_t sampleRate) {
    for (const RateType& r : kRates)
        if (r.rate == sampleRate) return r.chunkType;
    return 0;
}
