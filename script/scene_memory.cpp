/*
 * Takes heap blocks for the scene reader; callers need no null check, because a failed allocation
 * ends in SceneOutOfMemory, which does not return.
 */
#include "script/scene_memory.h"

#include <cstring>

#include "machine/libc/c_heap.h"
#include "script/scene_errors.h"

void* NewSceneRecord(size_t hostBytes, uint16_t pcBytes, const char* label) {
    void* record = machine::MallocRecord(hostBytes, pcBytes);
    if (!record) SceneOutOfMemory(label);
    return record;
}

char* CopySceneText(const char* text) {
    const size_t length = std::strlen(text);
    // A four-letter name takes five bytes with its terminator.
    auto* copy = static_cast<char*>(machine::Malloc(uint32_t(length + 1)));
    if (!copy) SceneOutOfMemory("strdup");
    std::memcpy(copy, text, length + 1);
    return copy;
}
