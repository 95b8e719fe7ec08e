// The heap blocks the scene reader takes: records charged at their size on the PC, and
// copies of names and text arguments.
#pragma once
#include <cstddef>
#include <cstdint>

// A zeroed record of `hostBytes` that takes `pcBytes` of the heap (label names it in the
// out-of-memory message).
void* NewSceneRecord(size_t hostBytes, uint16_t pcBytes, const char* label);
template <typename Record>
Record* NewSceneRecord(const char* label) {
    return static_cast<Record*>(NewSceneRecord(sizeof(Record), Record::kPcBytes, label));
}
// A heap copy of a token, NUL-terminated.
char* CopySceneText(const char* text);
