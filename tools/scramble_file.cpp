/*
 * Copies a file byte by byte through ScrambleByte, keeping line ends, and on request the first
 * line, as they are. A failure fills *error and returns false; one that comes during the copy
 * leaves a partial output file behind.
 */
#include "tools/scramble_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "shell/scramble.h"

namespace {
using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::string Failure(const std::string& what, const std::string& name) {
    return what + " " + name + ": " + std::strerror(errno);
}

bool SameFile(const std::string& a, const std::string& b) {
    // With an error code the call does not throw: an output that does not exist yet simply counts
    // as a different file.
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}
}  // namespace

bool ScrambleFile(const std::string& in, const std::string& out, const ScrambleOptions& options,
                  std::string* error) {
    FilePtr input(std::fopen(in.c_str(), "rb"), std::fclose);
    if (!input) {
        *error = Failure("cannot open", in);
        return false;
    }
    // Must come before the output is opened, since "wb" would empty the input.
    if (SameFile(in, out)) {
        *error = "refusing to overwrite the input " + in;
        return false;
    }
    FilePtr output(std::fopen(out.c_str(), "wb"), std::fclose);
    if (!output) {
        *error = Failure("cannot create", out);
        return false;
    }
    bool plain = options.keepFirstLine;
    for (int c; (c = std::fgetc(input.get())) != EOF;) {
        bool lineEnd = c == '\n' || c == '\r';
        std::fputc(plain || lineEnd ? c : ScrambleByte(uint8_t(c)), output.get());
        // With keepFirstLine, "AB\r\nCD" keeps AB and scrambles C and D.
        if (c == '\n') plain = false;
    }
    if (std::ferror(input.get())) {
        *error = Failure("cannot read", in);
        return false;
    }
    std::FILE* written = output.release();
    if (std::ferror(written) | std::fclose(written)) {
        *error = Failure("cannot write", out);
        return false;
    }
    return true;
}
