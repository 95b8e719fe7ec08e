// Basic types of the emulated PC: virtual time and real-mode far pointers.
#pragma once
#include <cstdint>

namespace machine {

// Virtual time in nanoseconds since the machine was powered on.
using Nanoseconds = int64_t;

constexpr Nanoseconds kMicrosecond = 1000;
constexpr Nanoseconds kMillisecond = 1000 * kMicrosecond;
constexpr Nanoseconds kSecond = 1000 * kMillisecond;

// A real-mode segment:offset address.
struct FarPtr {
    uint16_t seg = 0;
    uint16_t off = 0;

    constexpr uint32_t Linear() const { return (uint32_t(seg) << 4) + off; }
    // Offset 0..15, so that up to 64 KB can be reached from the pointer.
    constexpr FarPtr Normalized() const {
        uint32_t lin = Linear();
        return FarPtr{uint16_t(lin >> 4), uint16_t(lin & 15)};
    }
    constexpr bool IsNull() const { return seg == 0 && off == 0; }
    static constexpr FarPtr FromLinear(uint32_t lin) {
        return FarPtr{uint16_t(lin >> 4), uint16_t(lin & 15)};
    }
    friend constexpr bool operator==(FarPtr a, FarPtr b) { return a.seg == b.seg && a.off == b.off; }
};

}  // namespace machine
