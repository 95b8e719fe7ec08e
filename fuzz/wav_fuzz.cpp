// A WAV sound as the tools read it (film sound, sound effects).
#include <stdexcept>

#include "fuzz/support/fuzz_pc.h"
#include "tools/wav_sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteGameFile("sound.wav", fuzz::SplitInput(data, size, 1)[0]);
    try {
        ReadWav(fuzz::GameDir() + "/sound.wav");
    } catch (const std::runtime_error&) {
        // The tools' message for a sound they cannot read.
    }
    return 0;
}
