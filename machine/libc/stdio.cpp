#include "machine/libc/stdio.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "machine/dos/dos.h"
#include "machine/libc/c_heap.h"
#include "machine/machine.h"

namespace machine {

namespace {

constexpr size_t kReadAhead = 4096;
// Bytes of the caller's data per DOS write; text mode at most doubles them.
constexpr size_t kWritePiece = 4096;
constexpr uint16_t kMaxTransfer = 0xFFF0;
constexpr int kCtrlZ = 0x1A;
// The buffer a PC's C library takes from its heap for each open stream (its BUFSIZ).
constexpr uint32_t kLibraryBufferBytes = 512;

}  // namespace

// Reads go through a read-ahead buffer of raw file bytes, translated as they are taken, so
// that the handle's position less the unread bytes is always the stream's position. Writes
// go to DOS at once: nothing waits in a buffer to be lost when the program ends.
struct DosFile {
    Dos* dos;
    uint16_t handle;
    bool text;
    bool canRead;
    bool canWrite;
    bool append;
    bool eof = false;
    bool error = false;
    size_t pos = 0;  // unread raw bytes are buffer[pos, end)
    size_t end = 0;
    std::array<uint8_t, kReadAhead> buffer{};
    // The heap block the PC's library buffers the stream in from its first read or write;
    // 0 before, or when the heap had no room (the library then goes unbuffered).
    uint32_t libraryBuffer = 0;
    bool bufferTried = false;
    CHeap* heap = &Machine::Current().heap();  // the heap of the machine it was opened on
};

namespace {

void TakeLibraryBuffer(DosFile& f) {
    if (f.bufferTried) return;
    f.bufferTried = true;
    f.libraryBuffer = f.heap->Allocate(kLibraryBufferBytes);
}

bool Refill(DosFile& f) {
    TakeLibraryBuffer(f);
    f.pos = f.end = 0;
    uint16_t got = 0;
    if (f.dos->Read(f.handle, f.buffer.data(), uint16_t(kReadAhead), &got) != kDosOk) {
        f.error = true;
        return false;
    }
    f.end = got;
    return got > 0;
}

// The next character as the program sees it; EOF at the end of the file, at a read error,
// and in text mode from the first 1Ah on.
int GetChar(DosFile& f) {
    if (f.eof) return EOF;
    for (;;) {
        if (f.pos == f.end && !Refill(f)) {
            if (!f.error) f.eof = true;
            return EOF;
        }
        int c = f.buffer[f.pos];
        if (f.text && c == kCtrlZ) {
            f.eof = true;
            return EOF;
        }
        ++f.pos;
        if (f.text && c == '\r') continue;
        return c;
    }
}

// Text-mode bytes into dst: CR dropped, 1Ah ends the file; stops after a line feed when
// `toLineEnd`. Works on the read-ahead in place, so a whole line costs one pass.
size_t ReadText(DosFile& f, uint8_t* dst, size_t count, bool toLineEnd) {
    size_t got = 0;
    while (got < count && !f.eof) {
        if (f.pos == f.end && !Refill(f)) {
            if (!f.error) f.eof = true;
            break;
        }
        size_t in = f.pos;
        bool lineDone = false;
        while (in < f.end && got < count) {
            uint8_t c = f.buffer[in];
            if (c == kCtrlZ) {
                f.eof = true;
                break;
            }
            ++in;
            if (c == '\r') continue;
            dst[got++] = c;
            if (toLineEnd && c == '\n') {
                lineDone = true;
                break;
            }
        }
        f.pos = in;
        if (lineDone) break;
    }
    return got;
}

size_t ReadBinary(DosFile& f, uint8_t* dst, size_t count) {
    TakeLibraryBuffer(f);
    size_t got = 0;
    while (got < count && !f.eof) {
        if (f.pos < f.end) {
            size_t run = std::min(count - got, f.end - f.pos);
            std::copy_n(f.buffer.data() + f.pos, run, dst + got);
            f.pos += run;
            got += run;
        } else if (count - got >= kReadAhead) {
            // Large reads go straight to the caller.
            uint16_t chunk = uint16_t(std::min<size_t>(count - got, kMaxTransfer));
            uint16_t done = 0;
            if (f.dos->Read(f.handle, dst + got, chunk, &done) != kDosOk) {
                f.error = true;
                break;
            }
            if (done == 0) f.eof = true;
            got += done;
        } else if (!Refill(f)) {
            if (!f.error) f.eof = true;
            break;
        }
    }
    return got;
}

// Puts the handle back at the stream's position and forgets the bytes read ahead.
bool DropReadAhead(DosFile& f) {
    size_t unread = f.end - f.pos;
    f.pos = f.end = 0;
    return unread == 0 || f.dos->Seek(f.handle, -int32_t(unread), 1, nullptr) == kDosOk;
}

// Writes `count` bytes of the caller's data; gives how many of them reached the file.
size_t WriteBytes(DosFile& f, const uint8_t* src, size_t count) {
    TakeLibraryBuffer(f);
    if (!f.canWrite || !DropReadAhead(f) ||
        (f.append && f.dos->Seek(f.handle, 0, 2, nullptr) != kDosOk)) {
        f.error = true;
        return 0;
    }
    std::vector<uint8_t> translated;
    size_t written = 0;
    while (written < count) {
        size_t piece = std::min(count - written, kWritePiece);
        const uint8_t* data = src + written;
        size_t length = piece;
        if (f.text) {
            translated.clear();
            for (size_t i = 0; i < piece; ++i) {
                if (data[i] == '\n') translated.push_back('\r');
                translated.push_back(data[i]);
            }
            data = translated.data();
            length = translated.size();
        }
        uint16_t done = 0;
        if (f.dos->Write(f.handle, data, uint16_t(length), &done) != kDosOk || done != length) {
            f.error = true;
            break;
        }
        written += piece;
    }
    return written;
}

bool Tell(DosFile& f, uint32_t* position) {
    uint32_t handlePos = 0;
    if (f.dos->Seek(f.handle, 0, 1, &handlePos) != kDosOk) return false;
    *position = handlePos - uint32_t(f.end - f.pos);
    return true;
}

}  // namespace

DosFile* Fopen(const char* name, const char* mode) {
    if (!name || !mode || !Machine::HasCurrent()) return nullptr;
    char kind = mode[0];
    if (kind != 'r' && kind != 'w' && kind != 'a') return nullptr;
    bool binary = false, update = false;
    for (const char* m = mode + 1; *m; ++m) {
        switch (*m) {
            case 'b': binary = true; break;
            case 't': binary = false; break;
            case '+': update = true; break;
            default: return nullptr;
        }
    }

    Dos& dos = Machine::Current().dos();
    uint16_t handle = 0;
    DosError e = kDosOk;
    if (kind == 'r') {
        e = dos.Open(name, update ? Dos::kReadWrite : Dos::kRead, &handle);
    } else if (kind == 'w') {
        e = dos.Create(name, &handle);
    } else {
        e = dos.Open(name, update ? Dos::kReadWrite : Dos::kWrite, &handle);
        if (e == kDosFileNotFound) e = dos.Create(name, &handle);
    }
    if (e != kDosOk) return nullptr;

    return new DosFile{&dos, handle, !binary, kind == 'r' || update, kind != 'r' || update,
                       kind == 'a'};
}

int Fclose(DosFile* file) {
    if (!file) return EOF;
    std::unique_ptr<DosFile> owned(file);
    if (owned->libraryBuffer) owned->heap->Release(owned->libraryBuffer);
    return owned->dos->Close(owned->handle) == kDosOk ? 0 : EOF;
}

int Fgetc(DosFile* file) {
    if (!file) return EOF;
    if (!file->canRead) {
        file->error = true;
        return EOF;
    }
    return GetChar(*file);
}

char* Fgets(char* buffer, int size, DosFile* file) {
    if (!buffer || size <= 0 || !file) return nullptr;
    if (!file->canRead) {
        file->error = true;
        return nullptr;
    }
    size_t n = 0;
    auto* out = reinterpret_cast<uint8_t*>(buffer);
    if (file->text) {
        n = ReadText(*file, out, size_t(size - 1), true);
    } else {
        while (n < size_t(size - 1)) {
            int c = GetChar(*file);
            if (c == EOF) break;
            out[n++] = uint8_t(c);
            if (c == '\n') break;
        }
    }
    if (n == 0 && size > 1) return nullptr;
    buffer[n] = '\0';
    return buffer;
}

int Fputc(int c, DosFile* file) {
    if (!file) return EOF;
    uint8_t byte = uint8_t(c);
    return WriteBytes(*file, &byte, 1) == 1 ? byte : EOF;
}

int Fputs(const char* text, DosFile* file) {
    if (!text || !file) return EOF;
    size_t length = std::strlen(text);
    return WriteBytes(*file, reinterpret_cast<const uint8_t*>(text), length) == length ? 0 : EOF;
}

int Fprintf(DosFile* file, const char* format, ...) {
    if (!file || !format) return -1;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return -1;
    }
    std::vector<char> text(size_t(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    size_t written = WriteBytes(*file, reinterpret_cast<const uint8_t*>(text.data()), size_t(length));
    return written == size_t(length) ? length : -1;
}

size_t Fread(void* dst, size_t size, size_t count, DosFile* file) {
    if (!dst || !file || size == 0 || count == 0) return 0;
    if (!file->canRead || count > SIZE_MAX / size) {
        file->error = true;
        return 0;
    }
    auto* out = static_cast<uint8_t*>(dst);
    size_t total = size * count;
    size_t got = 0;
    if (file->text) {
        got = ReadText(*file, out, total, false);
    } else {
        got = ReadBinary(*file, out, total);
    }
    return got / size;
}

size_t Fwrite(const void* src, size_t size, size_t count, DosFile* file) {
    if (!src || !file || size == 0 || count == 0) return 0;
    if (count > SIZE_MAX / size) {
        file->error = true;
        return 0;
    }
    return WriteBytes(*file, static_cast<const uint8_t*>(src), size * count) / size;
}

int Fseek(DosFile* file, long offset, int whence) {
    if (!file) return -1;
    int64_t target = offset;
    uint8_t from = 0;
    switch (whence) {
        case SEEK_SET:
            break;
        case SEEK_CUR: {
            // From the stream's position, not the handle's, which is ahead by the read-ahead.
            uint32_t here = 0;
            if (!Tell(*file, &here)) return -1;
            target += here;
            break;
        }
        case SEEK_END:
            from = 2;
            break;
        default:
            return -1;
    }
    if (from == 0 && (target < 0 || target > int64_t(UINT32_MAX))) return -1;
    if (from == 2 && (target < INT32_MIN || target > INT32_MAX)) return -1;
    if (file->dos->Seek(file->handle, int32_t(uint32_t(target)), from, nullptr) != kDosOk)
        return -1;
    file->pos = file->end = 0;
    file->eof = false;
    return 0;
}

long Ftell(DosFile* file) {
    uint32_t position = 0;
    if (!file || !Tell(*file, &position)) return -1;
    return long(position);
}

int Feof(DosFile* file) { return file && file->eof ? 1 : 0; }

int Ferror(DosFile* file) { return file && file->error ? 1 : 0; }

int Fflush(DosFile* file) {
    // Writes never wait in a buffer; a reading stream gives its read-ahead back, so that the
    // handle stands where the stream does.
    if (!file) return 0;
    return DropReadAhead(*file) ? 0 : EOF;
}

uint16_t Fileno(DosFile* file) { return file ? file->handle : 0xFFFF; }

int Remove(const char* name) {
    if (!name || !Machine::HasCurrent()) return -1;
    return Machine::Current().dos().Delete(name) == kDosOk ? 0 : -1;
}

int Rename(const char* from, const char* to) {
    if (!from || !to || !Machine::HasCurrent()) return -1;
    return Machine::Current().dos().Rename(from, to) == kDosOk ? 0 : -1;
}

int ReplaceFile(const char* from, const char* to) {
    if (!from || !to || !Machine::HasCurrent()) return -1;
    return Machine::Current().dos().Replace(from, to) == kDosOk ? 0 : -1;
}

}  // namespace machine
