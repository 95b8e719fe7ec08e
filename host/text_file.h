// Small helpers of the host's own text files (input scripts, the settings file).
#pragma once
#include <string>
#include <string_view>

namespace host {

// Reads the whole file into `text`; gives 0, or the errno of what failed (ENOENT when there
// is no such file).
int ReadWholeFile(const std::string& path, std::string* text);

// `text` without the blanks (spaces, tabs, CR) at its ends.
std::string_view TrimBlanks(std::string_view text);

}  // namespace host
