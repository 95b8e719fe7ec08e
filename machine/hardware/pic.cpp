/*
 * Keeps the request, in-service and mask registers of two chained interrupt controllers and picks
 * the vector the processor gets. Devices set request bits with Raise; Pending works out the winner
 * without changing anything, and Acknowledge makes the same choice and records it. A level then
 * blocks itself and the lower ones on its chip until an end-of-interrupt command clears its
 * in-service bit. Port writes go to WriteCommand or WriteData, and initStep tells which
 * initialisation byte the data port expects.
 */
#include "machine/hardware/pic.h"

#include "machine/machine.h"

namespace machine {

namespace {
constexpr int kMaster = 0;
constexpr int kSlave = 1;
}  // namespace

Pic::Pic(Machine& machine, const PicWiring& wiring)
    : wiring_(wiring),
      masterPorts_(machine.ClaimPorts(wiring.master, this)),
      slavePorts_(machine.ClaimPorts(wiring.slave, this)) {
    // As the BIOS leaves them: vectors 08h and 70h; timer, keyboard, cascade and floppy
    // unmasked on the master, everything masked on the slave.
    chips_[kMaster].base = 0x08;
    chips_[kMaster].imr = 0xB8;
    chips_[kSlave].base = 0x70;
    chips_[kSlave].imr = 0xFF;
}

Pic::Chip& Pic::ChipAt(uint16_t port) {
    return chips_[wiring_.slave.Holds(port) ? kSlave : kMaster];
}

bool Pic::IsDataPort(uint16_t port) const {
    const PortRange& chip = wiring_.slave.Holds(port) ? wiring_.slave : wiring_.master;
    return port != chip.first;
}

uint8_t Pic::Read(uint16_t port) {
    Chip& chip = ChipAt(port);
    if (IsDataPort(port)) return chip.imr;
    return chip.readIsr ? chip.isr : chip.irr;
}

bool Pic::IsPollWrite(uint16_t port, uint8_t value) const {
    // OCW3 with neither the special mask nor the poll command.
    return !IsDataPort(port) && (value & 0x18) == 0x08 && !(value & 0x44);
}

void Pic::Write(uint16_t port, uint8_t value) {
    Chip& chip = ChipAt(port);
    if (IsDataPort(port))
        WriteData(chip, value);
    else
        WriteCommand(chip, value);
}

void Pic::WriteCommand(Chip& chip, uint8_t value) {
    // Initialisation clears the mask too, so until the program writes a new one no level of this
    // chip is masked.
    if (value & 0x10) {  // ICW1: start of initialisation
        chip.initStep = 2;
        chip.needIcw4 = (value & 0x01) != 0;
        chip.single = (value & 0x02) != 0;
        chip.imr = 0;
        chip.isr = 0;
        chip.irr = 0;
        chip.readIsr = false;
        return;
    }
    if ((value & 0x18) == 0x08) {  // OCW3
        // Bit 1 says whether the choice in bit 0 counts; without it the earlier selection stays.
        if (value & 0x02) chip.readIsr = (value & 0x01) != 0;
        return;
    }
    // OCW2: end of interrupt.
    uint8_t kind = value & 0xE0;
    if (kind == 0x20 || kind == 0xA0) {  // non-specific: clears the highest in-service level
        // The lowest set bit is the highest priority: with isr 05h the first command leaves 04h.
        for (int level = 0; level < 8; ++level) {
            if (chip.isr & (1u << level)) {
                chip.isr &= uint8_t(~(1u << level));
                break;
            }
        }
    } else if (kind == 0x60 || kind == 0xE0) {  // specific
        chip.isr &= uint8_t(~(1u << (value & 7)));
    }
}

void Pic::WriteData(Chip& chip, uint8_t value) {
    switch (chip.initStep) {
        case 2:
            // The low three bits are dropped because the level is added there: base 70h and level
            // 3 give vector 73h.
            chip.base = value & 0xF8;
            // A single chip has no cascade byte to wait for, so step 3 is skipped.
            chip.initStep = chip.single ? (chip.needIcw4 ? 4 : 0) : 3;
            return;
        case 3:
            chip.initStep = chip.needIcw4 ? 4 : 0;
            return;
        case 4:
            chip.initStep = 0;
            return;
        default:
            chip.imr = value;  // OCW1
    }
}

void Pic::Raise(int irq) {
    if (irq < 0 || irq > 15) return;
    // IRQ 10 becomes bit 2 of the slave. The bit is set even when masked, and the request waits
    // until it is unmasked.
    chips_[irq >> 3].irr |= uint8_t(1u << (irq & 7));
}

void Pic::Lower(int irq) {
    if (irq < 0 || irq > 15) return;
    chips_[irq >> 3].irr &= uint8_t(~(1u << (irq & 7)));
}

int Pic::HighestPending(const Chip& chip, uint8_t extraRequests) {
    uint8_t requests = uint8_t((chip.irr | extraRequests) & ~chip.imr);
    for (int level = 0; level < 8; ++level) {
        uint8_t bit = uint8_t(1u << level);
        // Tested before the request bit, so a level in service also holds back a new request of
        // its own.
        if (chip.isr & bit) return -1;  // a level of equal or higher priority is in service
        if (requests & bit) return level;
    }
    return -1;
}

std::optional<uint8_t> Pic::Pending() const {
    // The usual answer, asked at every port access: nothing unmasked is requested.
    const Chip& master = chips_[kMaster];
    const Chip& slave = chips_[kSlave];
    if (!(master.irr & ~master.imr) && !(slave.irr & ~slave.imr)) return std::nullopt;
    int slaveLevel = HighestPending(chips_[kSlave], 0);
    // The slave's request is passed in for this one decision and not stored in the master's irr.
    // Masking the cascade line on the master thus holds back the whole slave.
    uint8_t cascade = slaveLevel >= 0 ? uint8_t(1u << wiring_.cascadeIrq) : 0;
    int level = HighestPending(chips_[kMaster], cascade);
    if (level < 0) return std::nullopt;
    if (level == wiring_.cascadeIrq && slaveLevel >= 0)
        return uint8_t(chips_[kSlave].base + slaveLevel);
    return uint8_t(chips_[kMaster].base + level);
}

uint8_t Pic::Acknowledge() {
    int slaveLevel = HighestPending(chips_[kSlave], 0);
    uint8_t cascade = slaveLevel >= 0 ? uint8_t(1u << wiring_.cascadeIrq) : 0;
    int level = HighestPending(chips_[kMaster], cascade);
    // The request has gone or been masked: level 7's vector is returned and no in-service bit is
    // set.
    if (level < 0) return uint8_t(chips_[kMaster].base + 7);  // spurious
    Chip& master = chips_[kMaster];
    // For a slave interrupt this marks the cascade line, and the slave marks its own level below,
    // so both chips need an end of interrupt.
    master.isr |= uint8_t(1u << level);
    if (level == wiring_.cascadeIrq && slaveLevel >= 0) {
        Chip& slave = chips_[kSlave];
        slave.irr &= uint8_t(~(1u << slaveLevel));
        slave.isr |= uint8_t(1u << slaveLevel);
        return uint8_t(slave.base + slaveLevel);
    }
    master.irr &= uint8_t(~(1u << level));
    return uint8_t(master.base + level);
}

}  // namespace machine
