#include "machine/c_heap.h"

#include <algorithm>

#include "machine/pc.h"

namespace machine {

void* Malloc(uint32_t bytes) {
    // Even an empty request gets a block of its own, so that every result can be freed.
    uint32_t paragraphs = std::max<uint32_t>((bytes + 15) / 16, 1);
    uint16_t segment = 0;
    if (paragraphs > 0xFFFF || DosAllocMem(uint16_t(paragraphs), &segment) != 0) return nullptr;
    return HostPtr(FarPtr{segment, 0});
}

void Free(void* block) {
    if (block) DosFreeMem(uint16_t(LinearAddress(block) / 16));
}

}  // namespace machine
