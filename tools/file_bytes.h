// Whole files in and out for the tools. "-" stands for standard input or output. Every
// failure is a std::runtime_error of one line: the file's name and the system's reason.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

enum class EmptyFile { kAccepted, kRefused };

// Refuses a directory, an unreadable file and, when asked, an empty one.
Bytes ReadFileBytes(const std::string& path, EmptyFile empty = EmptyFile::kAccepted);
// Writes through a temporary file beside the target, renamed over it only once complete, so
// that a failed write leaves any earlier file as it was. Makes missing parent folders.
void WriteFileBytes(const std::string& path, const Bytes& bytes);

// The file's name for messages: "standard input" or "standard output" for "-".
std::string ShownName(const std::string& path, bool output);

// A file being written, replacing `path` only when Commit() succeeds; dropped otherwise.
class OutputFile {
public:
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(const uint8_t* bytes, size_t count);
    void Write(const Bytes& bytes) { Write(bytes.data(), bytes.size()); }
    void Commit();

private:
    [[noreturn]] void Fail(const std::string& why);

    std::string path_;
    std::string temporary_;  // empty for standard output
    std::FILE* file_ = nullptr;
};
