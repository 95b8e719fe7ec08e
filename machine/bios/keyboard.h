// The keyboard as the game reads it: the BIOS key buffer in the data area, fed by the host,
// and the console calls kbhit and getch (an extended key gives 0, then its scan code).
#pragma once
#include <cstdint>
#include <optional>

namespace machine {

class Machine;

// Scan codes of the keys the host passes on.
namespace scan {
constexpr uint8_t kEsc = 0x01, kEnter = 0x1C, kSpace = 0x39;
constexpr uint8_t kUp = 0x48, kDown = 0x50, kLeft = 0x4B, kRight = 0x4D;
constexpr uint8_t kCtrlUp = 0x8D, kCtrlDown = 0x91, kCtrlLeft = 0x73, kCtrlRight = 0x74;
}  // namespace scan

class Keyboard {
public:
    explicit Keyboard(Machine& machine);

    // The host types a key: ASCII code (0 for an extended key) and scan code. A full buffer
    // drops the key, as the BIOS does (with a beep on the real machine).
    bool Push(uint8_t ascii, uint8_t scanCode);
    // Takes the next key word (scan << 8 | ascii) without waiting, if there is one.
    std::optional<uint16_t> Pop();
    std::optional<uint16_t> Peek() const;

    // The console calls.
    bool KbHit();
    int GetCh();  // waits with Idle() until a key comes

private:
    Machine& machine_;
    std::optional<uint8_t> pendingScan_;  // second half of an extended key for GetCh
};

}  // namespace machine
