/*
 * Reads a whole file or standard input into memory, and writes output so that the target changes
 * only in one last rename. WriteFileBytes takes an OutputFile through its whole life: the
 * constructor opens a temporary file beside the target, Write fills it and Commit moves it into
 * place. An OutputFile destroyed before Commit has finished removes its temporary file. Standard
 * output skips the temporary file, so what was written there cannot be taken back.
 */
#include "tools/file_bytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& path, bool output, const std::string& why) {
    throw std::runtime_error(ShownName(path, output) + ": " + why);
}

std::string SystemReason() { return std::strerror(errno); }

Bytes ReadAll(std::FILE* file, const std::string& path) {
    Bytes bytes;
    uint8_t block[65536];
    size_t got;
    // A short block does not end the loop, only a read of nothing does. fread gives 0 both at the
    // end and on an error, so ferror has to tell them apart afterwards.
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.insert(bytes.end(), block, block + got);
    if (std::ferror(file)) Fail(path, false, "cannot be read (" + SystemReason() + ")");
    return bytes;
}

}  // namespace

std::string ShownName(const std::string& path, bool output) {
    if (path == "-") return output ? "standard output" : "standard input";
    return path;
}

Bytes ReadFileBytes(const std::string& path, EmptyFile empty) {
    Bytes bytes;
    if (path == "-") {
        bytes = ReadAll(stdin, path);
    } else {
        std::error_code error;
        // Tested before opening, because on Linux fopen can open a directory for reading and only
        // the first read fails.
        if (fs::is_directory(path, error)) Fail(path, false, "is a directory, not a file");
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) Fail(path, false, "cannot be opened (" + SystemReason() + ")");
        // The FILE has no owning object here, so it must be closed by hand before the exception
        // goes on.
        try {
            bytes = ReadAll(file, path);
        } catch (...) {
            std::fclose(file);
            throw;
        }
        std::fclose(file);
    }
    if (bytes.empty() && empty == EmptyFile::kRefused) Fail(path, false, "is empty");
    return bytes;
}

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
    OutputFile file(path);
    file.Write(bytes);
    file.Commit();
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
    if (path_ == "-") {
        file_ = stdout;
        return;
    }
    std::error_code error;
    if (fs::is_directory(path_, error)) Fail("is a directory, not a file");
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, error)) {
        fs::create_directories(parent, error);
        if (error) Fail("its folder cannot be made (" + error.message() + ")");
    }
    // mkstemp puts the real name over the six X's in this string. The same folder keeps the rename
    // within one file system.
    temporary_ = path_ + ".XXXXXX";
    int descriptor = mkstemp(temporary_.data());
    if (descriptor < 0) {
        temporary_.clear();
        Fail("cannot be written (" + SystemReason() + ")");
    }
    file_ = fdopen(descriptor, "wb");
    if (!file_) {
        close(descriptor);
        Fail("cannot be written (" + SystemReason() + ")");
    }
}

OutputFile::~OutputFile() {
    if (file_ && file_ != stdout) std::fclose(file_);
    if (!temporary_.empty()) std::remove(temporary_.c_str());
}

void OutputFile::Fail(const std::string& why) { ::Fail(path_, true, why); }

void OutputFile::Write(const uint8_t* bytes, size_t count) {
    // An empty vector may give a null pointer, so nothing is passed on for a count of 0.
    if (count != 0 && std::fwrite(bytes, 1, count, file_) != count)
        Fail("cannot be written (" + SystemReason() + ")");
}

void OutputFile::Commit() {
    if (file_ == stdout) {
        if (std::fflush(stdout) != 0) Fail("cannot be written (" + SystemReason() + ")");
        return;
    }
    // A new file gets the usual permissions, as fopen would have made it.
    mode_t mask = umask(0);
    umask(mask);
    // mkstemp makes the file for its owner alone (0600); a mask of 022 turns that into 0644.
    fchmod(fileno(file_), 0666 & ~mask);
    // Closing writes out what is still buffered, so a full disk may show only here. It must come
    // before the rename, or a cut file could replace a good one.
    int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) Fail("cannot be written (" + SystemReason() + ")");
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0)
        Fail("cannot be written (" + SystemReason() + ")");
    // The temporary name is gone after the rename, and the empty string tells the destructor to
    // remove nothing.
    temporary_.clear();
}
