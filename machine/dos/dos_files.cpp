/*
 * Maps small DOS handle numbers to host file descriptors or to built-in devices through one fixed
 * table. Open and Create get a descriptor from the host and pass it to Install, which fills the
 * lowest closed slot; Read, Write, Seek and Close then reach the slot through Find. Delete, Rename
 * and Replace work on paths alone and never touch the table. Host failures on paths become DOS
 * errors in FromErrno.
 */
#include "machine/dos/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace machine {

namespace {

bool IsDirectory(const std::string& path) {
    struct stat st;
    // A path that cannot be examined counts as no directory; links are followed.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Parent(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The DOS error for a host failure on `path`.
DosError FromErrno(int error, const std::string& path) {
    switch (error) {
        case ENOENT:
            // The host reports a missing file and a missing directory alike, so the parent
            // decides: for /c/save/a.dat the error is 2 if /c/save exists, else 3.
            return IsDirectory(Parent(path)) ? kDosFileNotFound : kDosPathNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
            return kDosPathNotFound;
        case EMFILE:
        case ENFILE:
            return kDosTooManyFiles;
        default:
            return kDosAccessDenied;
    }
}

}  // namespace

DosFiles::DosFiles() {
    handles_[0].kind = Kind::kInput;
    handles_[1].kind = Kind::kOutput;
    handles_[2].kind = Kind::kErrorOutput;
    handles_[3].kind = Kind::kNullDevice;
    handles_[4].kind = Kind::kNullDevice;
}

DosFiles::~DosFiles() {
    // Only file slots own a descriptor; device slots hold -1.
    for (Handle& h : handles_)
        if (h.kind == Kind::kFile) ::close(h.fd);
}

DosFiles::Handle* DosFiles::Find(uint16_t handle) {
    if (handle >= kMaxHandles || handles_[handle].kind == Kind::kClosed) return nullptr;
    return &handles_[handle];
}

// Takes ownership of fd: it goes into a slot or, when the table is full, is closed here so that it
// does not leak.
DosError DosFiles::Install(int fd, Access access, uint16_t* handle) {
    for (uint16_t i = 0; i < kMaxHandles; ++i) {
        if (handles_[i].kind != Kind::kClosed) continue;
        handles_[i] = {Kind::kFile, fd, access};
        *handle = i;
        return kDosOk;
    }
    ::close(fd);
    return kDosTooManyFiles;
}

DosError DosFiles::Open(const std::string& hostPath, Access access, uint16_t* handle) {
    static constexpr int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
    // This check also guards the kFlags lookup below, whose entries follow the order of the Access
    // values.
    if (access > kReadWrite) return kDosInvalidAccess;
    // Directories are no files to DOS.
    if (IsDirectory(hostPath)) return kDosAccessDenied;
    int fd = ::open(hostPath.c_str(), kFlags[access] | O_CLOEXEC);
    if (fd < 0) return FromErrno(errno, hostPath);
    return Install(fd, access, handle);
}

DosError DosFiles::Create(const std::string& hostPath, uint16_t* handle) {
    if (IsDirectory(hostPath)) return kDosAccessDenied;
    int fd = ::open(hostPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return FromErrno(errno, hostPath);
    return Install(fd, kReadWrite, handle);
}

DosError DosFiles::Read(uint16_t handle, void* dst, uint16_t count, uint16_t* done) {
    *done = 0;
    Handle* h = Find(handle);
    if (!h) return kDosBadHandle;
    // Success with a count of 0 looks like end of file to the program.
    if (h->kind != Kind::kFile) return kDosOk;  // the devices have nothing to give
    if (h->access == kWrite) return kDosAccessDenied;
    auto* out = static_cast<uint8_t*>(dst);
    // The host may return fewer bytes than asked for, so the loop goes on until the count is met
    // or the file ends. The end gives a short count and no error.
    while (*done < count) {
        ssize_t n = ::read(h->fd, out + *done, size_t(count - *done));
        // A signal arrived before any data was moved; the call is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return kDosAccessDenied;
        if (n == 0) break;
        *done = uint16_t(*done + n);
    }
    return kDosOk;
}

DosError DosFiles::Write(uint16_t handle, const void* src, uint16_t count, uint16_t* done) {
    *done = 0;
    Handle* h = Find(handle);
    if (!h) return kDosBadHandle;
    switch (h->kind) {
        // Output written to the input handle appears on stdout too.
        case Kind::kInput:
        case Kind::kOutput:
            // Through the C stream, so that it keeps its order with the program's printf.
            *done = uint16_t(std::fwrite(src, 1, count, stdout));
            return kDosOk;
        case Kind::kErrorOutput:
            *done = uint16_t(std::fwrite(src, 1, count, stderr));
            return kDosOk;
        case Kind::kNullDevice:
            *done = count;
            return kDosOk;
        // Find has already refused closed handles, so only files go on past the switch.
        case Kind::kClosed:
        case Kind::kFile:
            break;
    }
    if (h->access == kRead) return kDosAccessDenied;
    // At position 100 a 500-byte file is cut to 100 bytes; at position 700 it grows to 700, filled
    // with zeros.
    if (count == 0) {
        off_t at = ::lseek(h->fd, 0, SEEK_CUR);
        return (at >= 0 && ::ftruncate(h->fd, at) == 0) ? kDosOk : kDosAccessDenied;
    }
    const auto* in = static_cast<const uint8_t*>(src);
    while (*done < count) {
        ssize_t n = ::write(h->fd, in + *done, size_t(count - *done));
        if (n < 0 && errno == EINTR) continue;
        // A full disk is a short count, not an error, on DOS.
        if (n <= 0) break;
        *done = uint16_t(*done + n);
    }
    return kDosOk;
}

// Works out the absolute target first and moves the file once, after all checks. Devices accept
// any valid whence and report position 0; position may be null.
DosError DosFiles::Seek(uint16_t handle, int32_t offset, uint8_t whence, uint32_t* position) {
    Handle* h = Find(handle);
    if (!h) return kDosBadHandle;
    if (whence > 2) return kDosInvalidFunction;
    if (h->kind != Kind::kFile) {
        if (position) *position = 0;
        return kDosOk;
    }
    // Finding the base must not move the file: a refused seek leaves the position alone.
    int64_t base = 0;
    if (whence == 1) base = ::lseek(h->fd, 0, SEEK_CUR);
    if (whence == 2) {
        struct stat st;
        base = ::fstat(h->fd, &st) == 0 ? int64_t(st.st_size) : -1;
    }
    // Catches a failed query of the current position or the size, both of which give -1.
    if (base < 0) return kDosSeekError;
    // From the start, an offset of -1 means 4294967295. From the end of a 100-byte file, -10 gives
    // 90.
    int64_t target = whence == 0 ? int64_t(uint32_t(offset)) : base + offset;
    // DOS positions are 32 bits and never before the start.
    if (target < 0 || target > int64_t(UINT32_MAX)) return kDosSeekError;
    if (::lseek(h->fd, off_t(target), SEEK_SET) < 0) return kDosSeekError;
    if (position) *position = uint32_t(target);
    return kDosOk;
}

// The freed slot can be taken by the next Open or Create, standard handles included: after closing
// handle 1, with 0 still open, the next file becomes handle 1.
DosError DosFiles::Close(uint16_t handle) {
    Handle* h = Find(handle);
    if (!h) return kDosBadHandle;
    if (h->kind == Kind::kFile) ::close(h->fd);
    *h = Handle{};
    return kDosOk;
}

DosError DosFiles::Delete(const std::string& hostPath) {
    if (IsDirectory(hostPath)) return kDosAccessDenied;
    if (::unlink(hostPath.c_str()) != 0) return FromErrno(errno, hostPath);
    return kDosOk;
}

DosError DosFiles::Rename(const std::string& fromPath, const std::string& toPath) {
    struct stat st;
    // Looking at the source first lets a missing source be reported against its own path; a later
    // failure is judged by the target's path.
    if (::lstat(fromPath.c_str(), &st) != 0) return FromErrno(errno, fromPath);
    // DOS never replaces a file by renaming onto it.
    if (::lstat(toPath.c_str(), &st) == 0) return kDosAccessDenied;
    if (std::rename(fromPath.c_str(), toPath.c_str()) != 0) return FromErrno(errno, toPath);
    return kDosOk;
}

// Unlike Rename, this accepts an existing target file, which is then lost.
DosError DosFiles::Replace(const std::string& fromPath, const std::string& toPath) {
    if (IsDirectory(fromPath) || IsDirectory(toPath)) return kDosAccessDenied;
    // The host's rename takes the place of `to` atomically.
    if (std::rename(fromPath.c_str(), toPath.c_str()) != 0) return FromErrno(errno, toPath);
    return kDosOk;
}

}  // namespace machine
