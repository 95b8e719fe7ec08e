// The host's input script, parsed as --script reads it.
#include <string_view>

#include "host/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size),
                           "play.txt");
    return 0;
}
