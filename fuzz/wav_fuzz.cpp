// A WAV sound as the tools read film sound and effects: decoded and converted to the card's
// 8-bit mono, block after block to its end.
#include <cstdint>
#include <stdexcept>

#include "fuzz/support/fuzz_pc.h"
#include "tools/film/sound_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteGameFile("sound.wav", fuzz::SplitInput(data, size, 1)[0]);
    try {
        SoundFileReader sound(fuzz::GameDir() + "/sound.wav", 0);
        uint8_t block[4096];
        while (sound.Read(block, sizeof block) == sizeof block) {
        }
    } catch (const std::runtime_error&) {
        // The tools' message for a sound they cannot read.
    }
    return 0;
}
