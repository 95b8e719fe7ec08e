// DOS of the emulated PC: interrupt vectors, memory blocks in paragraphs, files by handle
// and the stdio layer on top of them, all reached through int 21h as well.
#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machine/regs.h"
#include "machine/types.h"

namespace machine {

class Machine;

// DOS error codes returned by the services below.
enum DosError : uint16_t {
    kDosOk = 0,
    kDosFileNotFound = 2,
    kDosPathNotFound = 3,
    kDosTooManyFiles = 4,
    kDosAccessDenied = 5,
    kDosBadHandle = 6,
    kDosArenaTrashed = 7,
    kDosNoMemory = 8,
    kDosBadBlock = 9,
};

class Dos {
public:
    Dos(Machine& machine, uint32_t freeConventionalKb, std::string gameDir);
    ~Dos();

    // --- Names: case-insensitive, "\" as "/", "X:" through the mounts -----------------------
    // Every drive letter means the game directory unless mounted elsewhere.
    void Mount(char drive, std::string hostDir);
    const std::string& gameDir() const { return gameDir_; }
    // The host path a DOS name stands for. Components that exist are matched without regard
    // to case; the rest are kept as given (for files about to be created).
    std::string HostPath(const std::string& dosName) const;

    // --- Memory blocks (first fit; one paragraph of header before each block) -----------------
    // On success the segment of the block; on failure kDosNoMemory and the largest free block.
    DosError Allocate(uint16_t paragraphs, uint16_t* segmentOrLargest);
    DosError Free(uint16_t segment);
    DosError Resize(uint16_t segment, uint16_t paragraphs, uint16_t* largest);
    uint16_t LargestFree() const;

    // --- Files by handle; handles 0-4 are the standard devices -------------------------------
    enum OpenMode : uint8_t { kRead = 0, kWrite = 1, kReadWrite = 2 };
    DosError Open(const std::string& name, OpenMode mode, uint16_t* handle);
    DosError Create(const std::string& name, uint16_t* handle);
    DosError Read(uint16_t handle, void* dst, uint16_t count, uint16_t* done);
    DosError Write(uint16_t handle, const void* src, uint16_t count, uint16_t* done);
    // whence: 0 from start, 1 from current, 2 from end.
    DosError Seek(uint16_t handle, int32_t offset, uint8_t whence, uint32_t* position);
    DosError Close(uint16_t handle);
    DosError Delete(const std::string& name);
    DosError Rename(const std::string& from, const std::string& to);

    // int 21h: AH = 25h, 35h, 30h, 3Ch-42h, 48h-4Ah, 41h, 56h.
    void Service(Regs& regs);

private:
    struct Block {
        uint16_t mcb;         // header paragraph; data begins at mcb + 1
        uint16_t paragraphs;  // size of the data
        bool used;
    };
    void MergeFree();

    Machine& machine_;
    std::string gameDir_;
    std::map<char, std::string> mounts_;
    std::vector<Block> arena_;
    std::vector<std::FILE*> files_;  // index = handle; null = closed
};

}  // namespace machine
