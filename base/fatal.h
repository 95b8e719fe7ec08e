// The fatal-error routines every module uses.
#pragma once
#include <cstddef>
#include <cstdint>

#include "machine/libc/stdio.h"

// Shared buffer callers format their message into before calling FatalError; room for the
// longest message: a scene-file name and a whole 255-byte token.
extern char fatalMessage[512];

// Undoes what start-up did, writes the message to standard output and ends with status 1.
[[noreturn]] void FatalError(const char* message);
// Formats into fatalMessage (cut to fit) and calls FatalError.
[[noreturn]] void FatalErrorFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Opens the file with a stdio mode string, or ends with "Cannot open file NAME, REASON".
machine::DosFile* OpenOrDie(const char* name, const char* mode, const char* reason);

// Ends with the game's out-of-memory message naming `label`.
[[noreturn]] void OutOfMemory(const char* label);
// Allocates from the heap, which is DOS memory, or ends with the game's out-of-memory
// message naming `label`.
void* AllocOrDie(uint16_t size, const char* label);
// A zeroed record kept in host form that takes `pcBytes` of the heap, its size on the PC
// (machine::MallocRecord), or the out-of-memory end.
void* AllocRecordOrDie(size_t hostBytes, uint16_t pcBytes, const char* label);
// A heap copy of a name or a text argument (at most a scene-file token, 255 bytes).
char* CopyOrDie(const char* text);
