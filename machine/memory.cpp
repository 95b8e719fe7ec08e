#include "machine/memory.h"

#include <algorithm>

namespace machine {

Memory::Memory() = default;

void Memory::CopyIn(uint32_t linear, const void* src, size_t n) {
    const auto* s = static_cast<const uint8_t*>(src);
    while (n > 0) {
        uint32_t at = linear & (kAddressSpace - 1);
        size_t run = std::min<size_t>(n, kAddressSpace - at);
        std::memcpy(&bytes_[at], s, run);
        s += run;
        n -= run;
        linear = 0;
    }
}

void Memory::CopyOut(void* dst, uint32_t linear, size_t n) const {
    auto* d = static_cast<uint8_t*>(dst);
    while (n > 0) {
        uint32_t at = linear & (kAddressSpace - 1);
        size_t run = std::min<size_t>(n, kAddressSpace - at);
        std::memcpy(d, &bytes_[at], run);
        d += run;
        n -= run;
        linear = 0;
    }
}

}  // namespace machine
