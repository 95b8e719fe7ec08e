/*
 * Ends the program with a message when something cannot go on. The OrDie helpers test a result
 * and, on null, lead through a formatting routine to FatalError, so their callers never see a null
 * pointer.
 */
#include "base/fatal.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/game_texts.h"
#include "base/run_flags.h"
#include "base/shutdown.h"
#include "machine/libc/c_heap.h"

char fatalMessage[512];

void FatalError(const char* message) {
    // Undone before printing, so that the message appears after the screen has left graphics mode.
    UndoStartup(WayOut::kFatal);
    // Set before the exit, or an exit handler calling UndoStartup would report an untrapped error.
    exitState = kUndone;
    std::fputs(message, stdout);
    ExitProgram(1);
}

void FatalErrorFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(fatalMessage, sizeof fatalMessage, format, args);
    va_end(args);
    FatalError(fatalMessage);
}

machine::DosFile* OpenOrDie(const char* name, const char* mode, const char* reason) {
    machine::DosFile* file = machine::Fopen(name, mode);
    if (!file) FatalErrorFormat("Cannot open file %s, %s\n", name, reason);
    return file;
}

void OutOfMemory(const char* label) {
    std::snprintf(fatalMessage, sizeof fatalMessage, kGameTexts.noMemoryFormat, label);
    FatalError(fatalMessage);
}

void* AllocOrDie(uint16_t size, const char* label) {
    void* block = machine::Malloc(size);
    if (!block) OutOfMemory(label);
    return block;
}

void* AllocRecordOrDie(size_t hostBytes, uint16_t pcBytes, const char* label) {
    void* record = machine::MallocRecord(hostBytes, pcBytes);
    if (!record) OutOfMemory(label);
    return record;
}

char* CopyOrDie(const char* text) {
    size_t length = std::strlen(text);
    // One byte more for the terminator; the size must fit 16 bits, so the text may have at most
    // 65534 characters.
    auto* copy = static_cast<char*>(AllocOrDie(uint16_t(length + 1), "strdup"));
    std::memcpy(copy, text, length + 1);
    return copy;
}
