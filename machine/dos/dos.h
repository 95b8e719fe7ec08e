// DOS of the emulated PC: interrupt vectors, memory blocks in paragraphs, files by handle,
// the version and the clock, all reached through int 21h as well. The stdio layer
// (machine/libc/stdio.h) sits on the file handles.
#pragma once
#include <cstdint>
#include <string>

#include "machine/dos/dos_arena.h"
#include "machine/dos/dos_error.h"
#include "machine/dos/dos_files.h"
#include "machine/dos/dos_names.h"
#include "machine/regs.h"
#include "machine/types.h"

namespace machine {

class Machine;

class Dos {
public:
    // Conventional memory is the 640 KB below A000h; the arena is its top `freeConventionalKb`,
    // at most kMaxFreeConventionalKb (the vector table, the BIOS data and DOS itself lie below).
    static constexpr uint32_t kMaxFreeConventionalKb = 636;

    Dos(Machine& machine, uint32_t freeConventionalKb, std::string gameDir);
    ~Dos();

    // --- Names: case-insensitive, "\" as "/", "X:" through the mounts -----------------------
    // Every drive letter means the game directory unless mounted elsewhere.
    void Mount(char drive, std::string hostDir);
    const std::string& gameDir() const { return names_.gameDir(); }
    // The conventional memory the program was given (at most kMaxFreeConventionalKb).
    uint32_t freeConventionalKb() const { return freeConventionalKb_; }
    // The host path a DOS name stands for. Components that exist are matched without regard
    // to case; the rest are kept as given (for files about to be created). Empty for a name
    // that would leave its drive.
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
    // As Rename, but takes the place of an existing `to` in one step.
    DosError Replace(const std::string& from, const std::string& to);

    // --- Clock ------------------------------------------------------------------------------
    // The time of day in seconds since 1970, running on with virtual time. It starts at the
    // host's time in real time mode and at a fixed date otherwise, so that fast runs repeat.
    uint32_t TimeOfDay() const;
    void SetTimeOfDay(uint32_t secondsSince1970);

    // int 21h: AH = 25h, 2Ah, 2Ch, 30h, 35h, 3Ch-42h, 48h-4Ah, 56h.
    void Service(Regs& regs);

private:
    void ServiceFile(Regs& regs);
    void ServiceMemory(Regs& regs);
    void ServiceClock(Regs& regs);
    // An ASCIIZ name in machine memory; false when no terminator comes within DOS's limit.
    bool NameAt(FarPtr at, std::string* name) const;

    Machine& machine_;
    DosNames names_;
    DosArena arena_;
    uint32_t freeConventionalKb_;
    DosFiles files_;
    uint32_t clockBase_ = 0;      // time of day at clockSetAt_
    Nanoseconds clockSetAt_ = 0;  // virtual time when the clock was set
};

}  // namespace machine
