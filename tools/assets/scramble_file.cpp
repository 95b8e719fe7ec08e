/*
 * Runs a whole file through the byte substitution in memory and writes it only at the end, turning
 * failures into a message.
 */
#include "tools/assets/scramble_file.h"

#include <filesystem>
#include <stdexcept>

#include "base/scramble.h"
#include "tools/file_bytes.h"

namespace {

bool SameFile(const std::string& a, const std::string& b) {
    // A comparison that fails, as with an output that does not exist yet, gives false, so a new
    // file may be written.
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}
}  // namespace

bool ScrambleFile(const std::string& in, const std::string& out, const ScrambleOptions& options,
                  std::string* error) {
    if (in != "-" && SameFile(in, out)) {
        *error = "refusing to overwrite the input " + in;
        return false;
    }
    try {
        Bytes text = ReadFileBytes(in);
        bool plain = options.keepFirstLine;
        for (uint8_t& c : text) {
            bool lineEnd = c == '\n' || c == '\r';
            if (!plain && !lineEnd) c = ScrambleByte(c);
            // Only a line feed ends the plain first line; a lone CR does not.
            if (c == '\n') plain = false;
        }
        WriteFileBytes(out, text);
    } catch (const std::runtime_error& e) {
        *error = e.what();
        return false;
    }
    return true;
}
