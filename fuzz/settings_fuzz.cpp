// The player's settings file, read as the programs read it; what it gives is printed as
// --print-config prints it, which must read back as the same settings.
#include <cstdlib>
#include <string_view>

#include "host/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::Settings settings = host::ParseSettings(
        std::string_view(reinterpret_cast<const char*>(data), size), "duskrider.conf");
    if (!settings.error.empty()) return 0;
    host::Settings back =
        host::ParseSettings(host::FormatSettings(settings.options, ""), "printed.conf");
    if (!back.error.empty() || !(back.options == settings.options)) std::abort();
    return 0;
}
