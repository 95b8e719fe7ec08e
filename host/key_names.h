// The keys the host passes to the game, by the names input scripts use: "space", "enter",
// "esc", "up", "down", "left", "right", "ctrl-up", "ctrl-down", "ctrl-left", "ctrl-right",
// a letter or a digit; each with the ASCII code and scan code the BIOS gives for it.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

struct KeyCode {
    uint8_t ascii;  // 0 for an extended key
    uint8_t scanCode;
};

std::optional<KeyCode> KeyByName(std::string_view name);

}  // namespace host
