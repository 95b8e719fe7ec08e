/*
 * Builds the number digit by digit and gives up at the first character or running value out of
 * bounds.
 */
#include "host/decimal.h"

namespace host {

std::optional<uint32_t> ParseDecimal(std::string_view text, uint32_t max) {
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + uint64_t(c - '0');
        // Checked after each digit, so the value never exceeds 10 * max + 9, which fits 64 bits.
        if (value > max) return std::nullopt;
    }
    return uint32_t(value);
}

}  // namespace host
