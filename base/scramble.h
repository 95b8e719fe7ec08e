// The byte substitution of scrambled configuration, scene and state files. Printable
// characters and DEL (20h-7Fh) are swapped in pairs inside their block of 32, so the
// substitution is its own inverse, keeps text 7-bit, and never makes a line end, a tab or
// the DOS end-of-file byte out of a text character.
#pragma once
#include <array>
#include <cstdint>

namespace scramble_detail {
constexpr uint8_t kPairMask = 0x15;

constexpr std::array<uint8_t, 256> MakeTable() {
    std::array<uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[c] = (c >= 0x20 && c <= 0x7F) ? uint8_t(c ^ kPairMask) : uint8_t(c);
    }
    return table;
}
}  // namespace scramble_detail

inline constexpr std::array<uint8_t, 256> kScrambleTable = scramble_detail::MakeTable();

// Scrambles a plain byte, or unscrambles a scrambled one.
constexpr uint8_t ScrambleByte(uint8_t c) { return kScrambleTable[c]; }
