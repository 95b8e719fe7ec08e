/*
 * Whole-file reading and trimming of single pieces of text; the trimmed result is a view into the
 * caller's characters, so these must outlive it.
 */
#include "host/text_file.h"

#include <cerrno>
#include <cstdio>

namespace host {

int ReadWholeFile(const std::string& path, std::string* text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return errno;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text->append(chunk, got);
    // A directory opens, but does not read.
    int error = std::ferror(file) ? errno : 0;
    std::fclose(file);
    return error;
}

std::string_view TrimBlanks(std::string_view text) {
    const char* blanks = " \t\r\f\v";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // For " a b\t" the ends are 1 and 3, giving 3 characters.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace host
