/*
 * Reads a WAV file whole and walks its chunks until the data chunk, whose bytes become the
 * samples. The format chunk must come earlier and pass the checks, the rate being looked up
 * through AudioChunkType, so both functions accept the same rates.
 */
#include "tools/wav_sound.h"

#include <cstring>
#include <stdexcept>

#include "tools/movie_writer.h"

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
    // 0 marks a rate missing from the table; ReadWav relies on it, so no entry may use 0 as its
    // type.
    return 0;
}

WavSound ReadWav(const std::string& path) {
    Bytes file = ReadFileBytes(path);
    auto fail = [&](const std::string& why) { throw std::runtime_error(path + ": " + why); };
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        fail("is not a WAV file");
    WavSound sound;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= file.size();) {
        uint32_t size = LongAt(file, at + 4);
        size_t body = at + 8;
        // Subtracting cannot wrap, as the loop condition keeps body within the file, while adding
        // a huge size to body might.
        if (size > file.size() - body)
            fail("chunk at offset " + std::to_string(at) + " runs past the end");
        if (std::memcmp(file.data() + at, "fmt ", 4) == 0) {
            if (size < 16) fail("format chunk too short");
            uint16_t format = WordAt(file, body), channels = WordAt(file, body + 2);
            uint16_t bits = WordAt(file, body + 14);
            sound.sampleRate = LongAt(file, body + 4);
            if (format != 1 || channels != 1 || bits != 8)
                fail("must be 8-bit unsigned mono PCM (it has format " + std::to_string(format) +
                     ", " + std::to_string(channels) + " channels, " + std::to_string(bits) +
                     " bits)");
            if (AudioChunkType(sound.sampleRate) == 0)
                fail("sample rate " + std::to_string(sound.sampleRate) +
                     " Hz; 8000 or 11000 Hz needed");
            haveFormat = true;
        } else if (std::memcmp(file.data() + at, "data", 4) == 0) {
            if (!haveFormat) fail("data chunk before the format chunk");
            sound.samples.assign(file.begin() + long(body), file.begin() + long(body + size));
            return sound;
        }
        // Chunks are padded to an even length: one at 12 with size 5 has its body at 20, and the
        // next starts at 26.
        at = body + size + (size & 1);
    }
    // Reached only when no data chunk was found; fail throws, so the return merely satisfies the
    // compiler.
    fail(haveFormat ? "has no data chunk" : "has no format chunk");
    return sound;
}
