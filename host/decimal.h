// Whole decimal numbers as the host's options and input scripts write them.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

// Digits only (no sign, no blanks), at most `max`; nothing for anything else.
std::optional<uint32_t> ParseDecimal(std::string_view text, uint32_t max = UINT32_MAX);

}  // namespace host
