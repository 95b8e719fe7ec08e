// A PNG picture as the tools read it (frames, asset pictures).
#include <stdexcept>

#include "fuzz/support/fuzz_pc.h"
#include "tools/assets/png_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteGameFile("frame.png", fuzz::SplitInput(data, size, 1)[0]);
    try {
        ReadPng(fuzz::GameDir() + "/frame.png");
    } catch (const std::runtime_error&) {
        // The tools' message for a picture they cannot read.
    }
    return 0;
}
