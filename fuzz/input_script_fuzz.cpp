// The host's input script, parsed from memory and read from a file as --script reads it: a
// line at a time, up to the first bad one. Both ways give one result for a script without a
// line past the bound.
#include <algorithm>
#include <string_view>

#include "fuzz/support/expect.h"
#include "fuzz/support/fuzz_pc.h"
#include "host/input_script.h"

namespace {

bool HasLineOverTheBound(std::string_view text) {
    size_t from = 0;
    for (;;) {
        size_t end = text.find('\n', from);
        if ((end == std::string_view::npos ? text.size() : end) - from > host::kLongestScriptLine)
            return true;
        if (end == std::string_view::npos) return false;
        from = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    host::InputScript parsed = host::ParseInputScript(text, "play.txt");
    fuzz::WriteGameFile("play.txt", text);
    const std::string path = fuzz::GameDir() + "/play.txt";
    host::InputScript read = host::LoadInputScript(path);
    if (!HasLineOverTheBound(text)) {
        fuzz::Expect(read.events.size() == parsed.events.size(), "the file gave other events");
        fuzz::Expect(read.error.empty() == parsed.error.empty() &&
                         (read.error.empty() ||
                          read.error.substr(path.size()) == parsed.error.substr(8)),
                     "the file gave another error");
    }
    return 0;
}
