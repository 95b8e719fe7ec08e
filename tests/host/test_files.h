// The tests' temporary directory, and whole-file reads and writes for the host's tests.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace host::testing {

using test_support::TempDir;

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace host::testing
