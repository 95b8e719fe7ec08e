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

void Memory::Fill16(uint32_t linear, uint16_t value, size_t words) {
    // A block of the pattern made by doubling, then copied out: a few long copies instead of
    // a store for every word of a 64 KB screen.
    std::array<uint8_t, 4096> block;
    block[0] = uint8_t(value);
    block[1] = uint8_t(value >> 8);
    for (size_t filled = 2; filled < block.size(); filled *= 2)
        std::memcpy(&block[filled], block.data(), filled);
    for (size_t left = words * 2; left > 0;) {
        size_t run = std::min(left, block.size());
        CopyIn(linear, block.data(), run);
        linear += uint32_t(run);
        left -= run;
    }
}

}  // namespace machine
