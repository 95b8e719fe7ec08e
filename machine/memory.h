// The 1 MiB real-mode address space and the fixed places in it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "machine/types.h"

namespace machine {

constexpr uint32_t kAddressSpace = 1u << 20;
constexpr uint16_t kBiosDataSeg = 0x0040;
constexpr uint16_t kVideoSeg = 0xA000;
constexpr uint16_t kRomSeg = 0xF000;
constexpr uint16_t kConventionalTopSeg = 0xA000;  // 640 KB

class Memory {
public:
    Memory();

    // Addresses wrap at 1 MiB, as on a machine with the A20 line off.
    uint8_t* Host(uint32_t linear) { return &bytes_[linear & (kAddressSpace - 1)]; }
    uint8_t* Host(FarPtr p) { return Host(p.Linear()); }
    const uint8_t* Host(uint32_t linear) const { return &bytes_[linear & (kAddressSpace - 1)]; }

    // The linear address of a host pointer into this memory.
    uint32_t LinearOf(const void* host) const {
        return uint32_t(static_cast<const uint8_t*>(host) - bytes_.data());
    }

    uint8_t Read8(uint32_t linear) const { return *Host(linear); }
    uint16_t Read16(uint32_t linear) const {
        return uint16_t(Read8(linear) | (Read8(linear + 1) << 8));
    }
    uint32_t Read32(uint32_t linear) const {
        return uint32_t(Read16(linear)) | (uint32_t(Read16(linear + 2)) << 16);
    }
    void Write8(uint32_t linear, uint8_t v) { *Host(linear) = v; }
    void Write16(uint32_t linear, uint16_t v) {
        Write8(linear, uint8_t(v));
        Write8(linear + 1, uint8_t(v >> 8));
    }
    void Write32(uint32_t linear, uint32_t v) {
        Write16(linear, uint16_t(v));
        Write16(linear + 2, uint16_t(v >> 16));
    }

    // Copies that stay inside the address space (wrapping at 1 MiB).
    void CopyIn(uint32_t linear, const void* src, size_t n);
    void CopyOut(void* dst, uint32_t linear, size_t n) const;
    // `words` copies of the little-endian word `value` from `linear` on (a mode set's clear).
    void Fill16(uint32_t linear, uint16_t value, size_t words);

    // Interrupt vector table: 4 bytes a vector, offset word then segment word.
    FarPtr Vector(uint8_t n) const {
        return FarPtr{Read16(n * 4u + 2), Read16(n * 4u)};
    }
    void SetVector(uint8_t n, FarPtr p) {
        Write16(n * 4u, p.off);
        Write16(n * 4u + 2, p.seg);
    }

private:
    std::array<uint8_t, kAddressSpace> bytes_{};
};

}  // namespace machine
