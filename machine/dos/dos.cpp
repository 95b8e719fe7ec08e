/*
 * Implements DOS for the emulated PC as a thin front over a name resolver, a memory arena and a
 * file table, and keeps the clock itself. Calls arrive either directly through the methods or as
 * int 21h through Service, which unpacks the registers and calls the same methods, so both ways
 * share one state. File names are resolved to host paths before the file table sees them. Results
 * go back into the registers, with Answer setting the carry flag last.
 */
#include "machine/dos/dos.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "machine/machine.h"

namespace machine {

namespace {

constexpr uint16_t kParagraphsPerKb = 64;
// Where the clock starts when runs must repeat: 1 January 1995, 00:00:00.
constexpr uint32_t kFixedStartTime = 788918400;
// DOS takes names of up to 128 bytes, terminator included.
constexpr size_t kMaxNameBytes = 128;

// The paragraph of the first block header, one below the memory asked for, so that the header does
// not eat into it. With the top at A000h, 636 KB is 9F00h paragraphs and the header lands at
// 00FFh. Without the limit, 640 KB would wrap below zero.
uint16_t ArenaFirstHeader(uint32_t freeConventionalKb) {
    uint32_t kb = std::min(freeConventionalKb, Dos::kMaxFreeConventionalKb);
    return uint16_t(kConventionalTopSeg - kb * kParagraphsPerKb - 1);
}

// DOS's register convention: carry clear on success, set with the error code in AX.
void Answer(Regs& r, DosError error) {
    // AX is written only on failure, so a result that a service has already put there survives a
    // success.
    r.carry = error != kDosOk;
    if (r.carry) r.ax = error;
}

}  // namespace

Dos::Dos(Machine& machine, uint32_t freeConventionalKb, std::string gameDir)
    : machine_(machine),
      names_(std::move(gameDir)),
      arena_(ArenaFirstHeader(freeConventionalKb), kConventionalTopSeg),
      freeConventionalKb_(std::min(freeConventionalKb, kMaxFreeConventionalKb)) {
    // Setting the clock reads the machine's virtual time, so the machine must be able to answer
    // Now() before its DOS is built.
    SetTimeOfDay(machine.timeMode() == TimeMode::kReal ? uint32_t(std::time(nullptr))
                                                       : kFixedStartTime);
}

Dos::~Dos() = default;

// --- Names ------------------------------------------------------------------------------------

void Dos::Mount(char drive, std::string hostDir) { names_.Mount(drive, std::move(hostDir)); }

std::string Dos::HostPath(const std::string& dosName) const {
    std::string path;
    // The error is dropped here; the file methods call Resolve themselves so that they can pass it
    // on.
    names_.Resolve(dosName, &path);
    return path;
}

// --- Memory -----------------------------------------------------------------------------------

DosError Dos::Allocate(uint16_t paragraphs, uint16_t* segmentOrLargest) {
    return arena_.Allocate(paragraphs, segmentOrLargest);
}

DosError Dos::Free(uint16_t segment) { return arena_.Free(segment); }

DosError Dos::Resize(uint16_t segment, uint16_t paragraphs, uint16_t* largest) {
    return arena_.Resize(segment, paragraphs, largest);
}

uint16_t Dos::LargestFree() const { return arena_.LargestFree(); }

// --- Files --------------------------------------------------------------------------------------

DosError Dos::Open(const std::string& name, OpenMode mode, uint16_t* handle) {
    std::string path;
    // This form of test relies on kDosOk being zero: any other code leaves before a host file is
    // touched.
    if (DosError e = names_.Resolve(name, &path)) return e;
    return files_.Open(path, DosFiles::Access(mode), handle);
}

DosError Dos::Create(const std::string& name, uint16_t* handle) {
    std::string path;
    if (DosError e = names_.Resolve(name, &path)) return e;
    return files_.Create(path, handle);
}

DosError Dos::Read(uint16_t handle, void* dst, uint16_t count, uint16_t* done) {
    return files_.Read(handle, dst, count, done);
}

DosError Dos::Write(uint16_t handle, const void* src, uint16_t count, uint16_t* done) {
    return files_.Write(handle, src, count, done);
}

DosError Dos::Seek(uint16_t handle, int32_t offset, uint8_t whence, uint32_t* position) {
    return files_.Seek(handle, offset, whence, position);
}

DosError Dos::Close(uint16_t handle) { return files_.Close(handle); }

DosError Dos::Delete(const std::string& name) {
    std::string path;
    if (DosError e = names_.Resolve(name, &path)) return e;
    return DosFiles::Delete(path);
}

DosError Dos::Rename(const std::string& from, const std::string& to) {
    std::string fromPath, toPath;
    if (DosError e = names_.Resolve(from, &fromPath)) return e;
    if (DosError e = names_.Resolve(to, &toPath)) return e;
    // A rename cannot carry a file to another drive. The roots are compared, not the letters, so
    // two letters that mean the same directory still work together.
    if (names_.RootOf(from) != names_.RootOf(to)) return kDosNotSameDevice;
    return DosFiles::Rename(fromPath, toPath);
}

// Makes the same checks as Rename; only the final step on the host differs. Service has no
// function that leads here, so only direct callers get the replacing form.
DosError Dos::Replace(const std::string& from, const std::string& to) {
    std::string fromPath, toPath;
    if (DosError e = names_.Resolve(from, &fromPath)) return e;
    if (DosError e = names_.Resolve(to, &toPath)) return e;
    if (names_.RootOf(from) != names_.RootOf(to)) return kDosNotSameDevice;
    return DosFiles::Replace(fromPath, toPath);
}

// --- Clock --------------------------------------------------------------------------------------

uint32_t Dos::TimeOfDay() const {
    // The division drops the started second: a clock set to 1000 at virtual time 5 s reads 1002 at
    // 7.9 s.
    return clockBase_ + uint32_t((machine_.Now() - clockSetAt_) / kSecond);
}

void Dos::SetTimeOfDay(uint32_t secondsSince1970) {
    clockBase_ = secondsSince1970;
    // Must change together with clockBase_, since TimeOfDay adds the time passed since this moment
    // to that base.
    clockSetAt_ = machine_.Now();
}

// --- int 21h ------------------------------------------------------------------------------------

void Dos::Service(Regs& r) {
    // The helpers for clock, files and memory look at AH again to pick the function, so it must
    // reach them unchanged.
    switch (r.ah()) {
        case 0x25:
            machine_.mem().SetVector(r.al(), FarPtr{r.ds, r.dx});
            Answer(r, kDosOk);
            break;
        case 0x35: {
            FarPtr v = machine_.mem().Vector(r.al());
            r.es = v.seg;
            r.bx = v.off;
            Answer(r, kDosOk);
            break;
        }
        case 0x30:
            r.ax = 0x0005;  // DOS 5.0: major in AL, minor in AH
            r.bx = 0xFF00;  // OEM number FFh, no serial number
            r.cx = 0;
            Answer(r, kDosOk);
            break;
        case 0x2A:
        case 0x2C:
            ServiceClock(r);
            break;
        case 0x3C:
        case 0x3D:
        case 0x3E:
        case 0x3F:
        case 0x40:
        case 0x41:
        case 0x42:
        case 0x56:
            ServiceFile(r);
            break;
        case 0x48:
        case 0x49:
        case 0x4A:
            ServiceMemory(r);
            break;
        default:
            Answer(r, kDosInvalidFunction);
            break;
    }
}

bool Dos::NameAt(FarPtr at, std::string* name) const {
    name->clear();
    uint32_t linear = at.Linear();
    // The limit includes the terminator, so the longest name accepted has 127 characters. It also
    // ends the scan when the pointer leads to memory without a zero byte.
    for (size_t i = 0; i < kMaxNameBytes; ++i) {
        char c = char(machine_.mem().Read8(uint32_t(linear + i)));
        if (c == '\0') return true;
        name->push_back(c);
    }
    return false;
}

void Dos::ServiceFile(Regs& r) {
    std::string name;
    // Takes the new handle from create and open, and the number of bytes done from read and write.
    uint16_t count = 0;
    DosError e = kDosOk;
    switch (r.ah()) {
        case 0x3C:  // create; CX = attributes, which the host keeps its own way
        case 0x3D: {  // open; AL bits 0-2 = access, the sharing bits do not matter here
            if (!NameAt({r.ds, r.dx}, &name)) {
                e = kDosPathNotFound;
            } else if (r.ah() == 0x3C) {
                e = Create(name, &count);
            } else {
                e = Open(name, OpenMode(r.al() & 7), &count);
            }
            if (e == kDosOk) r.ax = count;
            break;
        }
        case 0x3E:
            e = Close(r.bx);
            break;
        case 0x3F: {
            // DS:DX may run past the end of the address space: it wraps, as all memory does.
            uint32_t at = FarPtr{r.ds, r.dx}.Linear();
            // A range that ends exactly at the top of the address space still fits and is read
            // straight into machine memory. One that goes past it would overrun the host's buffer,
            // so it takes the detour through a vector.
            if (at + r.cx <= kAddressSpace) {
                e = Read(r.bx, machine_.mem().Host(at), r.cx, &count);
            } else {
                std::vector<uint8_t> bytes(r.cx);
                e = Read(r.bx, bytes.data(), r.cx, &count);
                // Copies only the bytes that were read, so after a short read the rest of the
                // program's buffer keeps its contents.
                machine_.mem().CopyIn(at, bytes.data(), count);
            }
            if (e == kDosOk) r.ax = count;
            break;
        }
        case 0x40: {
            // Write needs its data in one piece, so the bytes are gathered in a host buffer first,
            // wherever DS:DX lies.
            std::vector<uint8_t> bytes(r.cx);
            machine_.mem().CopyOut(bytes.data(), FarPtr{r.ds, r.dx}.Linear(), r.cx);
            e = Write(r.bx, bytes.data(), r.cx, &count);
            if (e == kDosOk) r.ax = count;
            break;
        }
        case 0x41:
            e = NameAt({r.ds, r.dx}, &name) ? Delete(name) : kDosPathNotFound;
            break;
        case 0x42: {
            uint32_t position = 0;
            // CX:DX is one signed 32-bit offset, high word in CX: FFFFh and FFFEh give -2, a step
            // of two bytes back. The shift is done unsigned to keep the sign bit out of it.
            int32_t offset = int32_t((uint32_t(r.cx) << 16) | r.dx);
            e = Seek(r.bx, offset, r.al(), &position);
            if (e == kDosOk) {
                // The new position goes back as DX:AX, so 12345h becomes DX = 1 and AX = 2345h.
                r.ax = uint16_t(position);
                r.dx = uint16_t(position >> 16);
            }
            break;
        }
        case 0x56: {
            std::string to;
            // Both names must end within the limit; the second is not even read when the first
            // fails.
            bool named = NameAt({r.ds, r.dx}, &name) && NameAt({r.es, r.di}, &to);
            e = named ? Rename(name, to) : kDosPathNotFound;
            break;
        }
    }
    Answer(r, e);
}

void Dos::ServiceMemory(Regs& r) {
    DosError e = kDosOk;
    switch (r.ah()) {
        case 0x48: {
            uint16_t result = 0;
            // The result has two meanings: the segment on success, which belongs in AX, or the
            // largest free block on failure, which belongs in BX because Answer puts the error
            // code in AX.
            e = Allocate(r.bx, &result);
            if (e == kDosOk) {
                r.ax = result;
            } else {
                r.bx = result;
            }
            break;
        }
        case 0x49:
            e = Free(r.es);
            break;
        case 0x4A: {
            uint16_t largest = 0;
            e = Resize(r.es, r.bx, &largest);
            // Only a lack of memory yields a size worth reporting; after any other error BX keeps
            // the caller's value.
            if (e == kDosNoMemory) r.bx = largest;
            break;
        }
    }
    Answer(r, e);
}

void Dos::ServiceClock(Regs& r) {
    std::time_t now = TimeOfDay();
    std::tm parts{};
    // Converts without the host's time zone, so a fixed start time gives the same date and hour on
    // every host.
    gmtime_r(&now, &parts);
    if (r.ah() == 0x2A) {
        // The C library counts years from 1900 and months from 0, so 95 and 0 become 1995 and 1.
        r.cx = uint16_t(parts.tm_year + 1900);
        r.set_dh(uint8_t(parts.tm_mon + 1));
        r.set_dl(uint8_t(parts.tm_mday));
        r.set_al(uint8_t(parts.tm_wday));  // 0 = Sunday
    } else {
        Nanoseconds sinceSet = machine_.Now() - clockSetAt_;
        r.set_ch(uint8_t(parts.tm_hour));
        r.set_cl(uint8_t(parts.tm_min));
        r.set_dh(uint8_t(parts.tm_sec));
        // The base holds whole seconds, so the hundredths come from the virtual time since the
        // clock was set: after 2.345 s the remainder is 345 ms, which gives 34.
        r.set_dl(uint8_t(sinceSet % kSecond / (10 * kMillisecond)));
    }
    Answer(r, kDosOk);
}

}  // namespace machine
