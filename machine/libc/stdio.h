// The C library's stdio as a DOS program sees it, on the emulated PC's DOS: text mode drops
// CR on read and ends at 1Ah, turns LF into CR LF on write; "b" modes pass bytes untouched.
// The game's own console output (printf to standard output) does not go through here.
// Writes reach DOS at once, so nothing waits in a buffer when the program exits; reads go
// through a read-ahead buffer.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>

namespace machine {

struct DosFile;

// mode: "r", "rb", "w", "wb", "a", "ab", with an optional "+".
DosFile* Fopen(const char* name, const char* mode);
int Fclose(DosFile* file);
int Fgetc(DosFile* file);
char* Fgets(char* buffer, int size, DosFile* file);
int Fputc(int c, DosFile* file);
int Fputs(const char* text, DosFile* file);
int Fprintf(DosFile* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
size_t Fread(void* dst, size_t size, size_t count, DosFile* file);
size_t Fwrite(const void* src, size_t size, size_t count, DosFile* file);
int Fseek(DosFile* file, long offset, int whence);
long Ftell(DosFile* file);
int Feof(DosFile* file);
int Ferror(DosFile* file);
// A reading stream gives its read-ahead back: the handle then stands where the stream does.
int Fflush(DosFile* file);
// The DOS handle under the stream (for the player's reads straight into DOS memory). After
// stream reads, Fflush or Fseek first puts the handle at the stream's position.
uint16_t Fileno(DosFile* file);
int Remove(const char* name);
int Rename(const char* from, const char* to);
// Puts `from` in the place of `to` in one step, so that a reader finds the old file or the
// new one and never neither (Rename refuses an existing `to`, as DOS does).
int ReplaceFile(const char* from, const char* to);

}  // namespace machine
