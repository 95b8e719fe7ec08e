// DOS file handles over host files. Handles 0-4 start as the standard devices (0 input,
// 1 output, 2 error output, 3 auxiliary, 4 printer); the program's files take the lowest
// free handle, up to kMaxHandles open at once. Reads and writes go straight to the host
// file, so every handle on a file sees the others' writes at once, as on DOS.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "machine/dos/dos_error.h"

namespace machine {

class DosFiles {
public:
    static constexpr uint16_t kMaxHandles = 20;
    enum Access : uint8_t { kRead = 0, kWrite = 1, kReadWrite = 2 };

    DosFiles();
    ~DosFiles();
    DosFiles(const DosFiles&) = delete;
    DosFiles& operator=(const DosFiles&) = delete;

    DosError Open(const std::string& hostPath, Access access, uint16_t* handle);
    // Makes the file empty, or new; the handle reads and writes.
    DosError Create(const std::string& hostPath, uint16_t* handle);
    DosError Read(uint16_t handle, void* dst, uint16_t count, uint16_t* done);
    // A count of 0 cuts the file off (or extends it) at the current position, as on DOS.
    DosError Write(uint16_t handle, const void* src, uint16_t count, uint16_t* done);
    // whence: 0 from the start (offset taken unsigned), 1 from the current position, 2 from
    // the end.
    DosError Seek(uint16_t handle, int32_t offset, uint8_t whence, uint32_t* position);
    DosError Close(uint16_t handle);

    static DosError Delete(const std::string& hostPath);
    static DosError Rename(const std::string& fromPath, const std::string& toPath);
    static DosError Replace(const std::string& fromPath, const std::string& toPath);

private:
    enum class Kind : uint8_t { kClosed, kFile, kInput, kOutput, kErrorOutput, kNullDevice };
    struct Handle {
        Kind kind = Kind::kClosed;
        int fd = -1;
        Access access = kReadWrite;
    };
    Handle* Find(uint16_t handle);
    DosError Install(int fd, Access access, uint16_t* handle);

    std::array<Handle, kMaxHandles> handles_;
};

}  // namespace machine
