/*
 * Keeps the key buffer as a ring in the BIOS data area: Push adds at the tail, Pop takes from the
 * head, and equal pointers mean empty. The console calls sit on top and hold the second half of an
 * extended key outside the ring.
 */
#include "machine/bios/keyboard.h"

#include "machine/bios/bios.h"
#include "machine/machine.h"

namespace machine {

namespace {
uint32_t Bda(uint16_t offset) { return (uint32_t(kBiosDataSeg) << 4) + offset; }
// Slots are two bytes and the ring wraps: after 3Ch comes 1Eh.
uint16_t NextSlot(uint16_t at) {
    at = uint16_t(at + 2);
    return at >= bda::kKeyBufferEnd ? bda::kKeyBuffer : at;
}
}  // namespace

Keyboard::Keyboard(Machine& machine) : machine_(machine) {}

bool Keyboard::Push(uint8_t ascii, uint8_t scanCode) {
    Memory& mem = machine_.mem();
    uint16_t head = mem.Read16(Bda(bda::kKeyHead));
    uint16_t tail = mem.Read16(Bda(bda::kKeyTail));
    uint16_t next = NextSlot(tail);
    // One slot stays free, since a completely filled ring would look empty; 16 slots hold 15 keys.
    if (next == head) return false;
    mem.Write16(Bda(tail), uint16_t(ascii | (scanCode << 8)));
    mem.Write16(Bda(bda::kKeyTail), next);
    return true;
}

std::optional<uint16_t> Keyboard::Peek() const {
    const Memory& mem = machine_.mem();
    uint16_t head = mem.Read16(Bda(bda::kKeyHead));
    if (head == mem.Read16(Bda(bda::kKeyTail))) return std::nullopt;
    return mem.Read16(Bda(head));
}

std::optional<uint16_t> Keyboard::Pop() {
    std::optional<uint16_t> key = Peek();
    if (key) {
        Memory& mem = machine_.mem();
        mem.Write16(Bda(bda::kKeyHead), NextSlot(mem.Read16(Bda(bda::kKeyHead))));
    }
    return key;
}

bool Keyboard::KbHit() {
    if (pendingScan_) return true;
    machine_.Idle();  // polling the console lets time pass, as a DOS call would
    return Peek().has_value();
}

int Keyboard::GetCh() {
    if (pendingScan_) {
        int scanCode = *pendingScan_;
        pendingScan_.reset();
        return scanCode;
    }
    for (;;) {
        if (auto key = Pop()) {
            uint8_t ascii = uint8_t(*key);
            // An up arrow stored as 4800h returns 0 now and 48h on the next call; a low byte of
            // E0h is reported as 0 too.
            if (ascii == 0 || ascii == 0xE0) {
                pendingScan_ = uint8_t(*key >> 8);
                return 0;
            }
            return ascii;
        }
        machine_.Idle();
    }
}

}  // namespace machine
