/*
 * Looks up the ASCII and scan code pair for a key's name, first among the named keys, then by
 * computing a table index from a single letter or digit.
 */
#include "host/key_names.h"

#include "machine/bios/keyboard.h"

namespace host {

namespace {

struct NamedKey {
    const char* name;
    KeyCode code;
};

// The arrows, with or without Ctrl, have no ASCII code, so only their scan code tells them apart.
const NamedKey kNamedKeys[] = {
    {"space", {' ', machine::scan::kSpace}},
    {"enter", {'\r', machine::scan::kEnter}},
    {"esc", {0x1B, machine::scan::kEsc}},
    {"up", {0, machine::scan::kUp}},
    {"down", {0, machine::scan::kDown}},
    {"left", {0, machine::scan::kLeft}},
    {"right", {0, machine::scan::kRight}},
    {"ctrl-up", {0, machine::scan::kCtrlUp}},
    {"ctrl-down", {0, machine::scan::kCtrlDown}},
    {"ctrl-left", {0, machine::scan::kCtrlLeft}},
    {"ctrl-right", {0, machine::scan::kCtrlRight}},
};

// Scan codes of the letter keys a to z and the digit keys 0 to 9 (set 1, as the BIOS
// reports them).
constexpr uint8_t kLetterScanCodes[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// Indexed by the digit's value, so the code for 0 comes first although its key sits after 9.
constexpr uint8_t kDigitScanCodes[10] = {0x0B, 0x02, 0x03, 0x04, 0x05,
                                         0x06, 0x07, 0x08, 0x09, 0x0A};

}  // namespace

std::optional<KeyCode> KeyByName(std::string_view name) {
    for (const NamedKey& key : kNamedKeys)
        if (name == key.name) return key.code;
    // Also turns away an empty name before name[0] is read.
    if (name.size() != 1) return std::nullopt;
    char c = name[0];
    uint8_t ascii = uint8_t(c);
    if (c >= 'a' && c <= 'z') return KeyCode{ascii, kLetterScanCodes[c - 'a']};
    // A capital shares its letter's scan code; only the ASCII differs: "a" gives 0x61 and "A"
    // 0x41, both with 0x1E.
    if (c >= 'A' && c <= 'Z') return KeyCode{ascii, kLetterScanCodes[c - 'A']};
    if (c >= '0' && c <= '9') return KeyCode{ascii, kDigitScanCodes[c - '0']};
    return std::nullopt;
}

}  // namespace host
