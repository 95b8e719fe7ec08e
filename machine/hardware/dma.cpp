/*
 * Emulates the controller as registers the program sets through ports and a Transfer call that a
 * device makes for each byte. Read and Write sort a port into the register block or a channel's
 * page register. Programmed values land in channels_, where Transfer uses and advances them. The
 * byte flip-flop and the status byte are shared by all channels, so an access for one channel
 * affects what the next access sees.
 */
#include "machine/hardware/dma.h"

#include "machine/machine.h"

namespace machine {

namespace {

// Register offsets from the base.
constexpr uint16_t kStatus = 0x08;      // read: terminal counts; write: command (ignored)
constexpr uint16_t kSingleMask = 0x0A;  // bit 2 set = mask, bits 1-0 channel
constexpr uint16_t kMode = 0x0B;
constexpr uint16_t kClearFlipFlop = 0x0C;
constexpr uint16_t kMasterClear = 0x0D;
constexpr uint16_t kClearMasks = 0x0E;
constexpr uint16_t kAllMasks = 0x0F;  // bits 0-3 mask channels 0-3

// Mode register fields.
constexpr uint8_t kModeDecrement = 0x20;
constexpr uint8_t kModeAutoInit = 0x10;
constexpr uint8_t kModeTypeMask = 0x0C;
constexpr uint8_t kModeWrite = 0x04;  // device to memory
constexpr uint8_t kModeRead = 0x08;   // memory to device

}  // namespace

DmaController::DmaController(Machine& machine, const DmaWiring& wiring)
    : machine_(machine), wiring_(wiring) {
    // The page ports are claimed one by one because they need not be adjacent.
    ports_.push_back(machine.ClaimPorts(wiring.registers, this));
    for (uint16_t port : wiring.pagePorts) ports_.push_back(machine.ClaimPorts({port, port}, this));
}

int DmaController::PageChannel(uint16_t port) const {
    for (int ch = 0; ch < kChannels; ++ch)
        if (wiring_.pagePorts[ch] == port) return ch;
    return -1;
}

bool DmaController::AutoInitialises(int channel) const {
    return (channels_[channel & 3].mode & kModeAutoInit) != 0;
}

uint32_t DmaController::CurrentAddress(int channel) const {
    const Channel& ch = channels_[channel & 3];
    // Only four page bits count, which keeps the address to 20 bits: page 1 with address 2345h
    // gives 12345h.
    return (uint32_t(ch.page & 0x0F) << 16) | ch.currentAddress;
}

// Reading flips the same flip-flop as writing, so a program that reads only one byte leaves the
// next access on the high half.
uint8_t DmaController::ReadRegisterByte(uint16_t value) {
    uint8_t byte = highByte_ ? uint8_t(value >> 8) : uint8_t(value);
    highByte_ = !highByte_;
    return byte;
}

void DmaController::WriteRegisterByte(uint16_t& base, uint16_t& current, uint8_t value) {
    if (highByte_)
        base = uint16_t((base & 0x00FF) | (value << 8));
    else
        base = uint16_t((base & 0xFF00) | value);
    // The current value is reloaded on each byte, not just after the second: writing 34h and then
    // 12h leaves both registers at 1234h.
    current = base;
    highByte_ = !highByte_;
}

uint8_t DmaController::Read(uint16_t port) {
    if (wiring_.registers.Holds(port)) return ReadRegister(RegisterOffset(port));
    int pageChannel = PageChannel(port);
    return pageChannel >= 0 ? channels_[pageChannel].page : 0xFF;
}

void DmaController::Write(uint16_t port, uint8_t value) {
    if (wiring_.registers.Holds(port)) return WriteRegister(RegisterOffset(port), value);
    int pageChannel = PageChannel(port);
    if (pageChannel >= 0) channels_[pageChannel].page = value;
}

uint8_t DmaController::ReadRegister(uint16_t offset) {
    if (offset < kStatus) {
        // Offsets 0 to 7 pair up by channel, address on the even one and count on the odd: offset
        // 5 is the count of channel 2. Reads give the current value, not the base.
        Channel& ch = channels_[offset >> 1];
        return ReadRegisterByte((offset & 1) ? ch.currentCount : ch.currentAddress);
    }
    if (offset == kStatus) {
        uint8_t status = status_;
        // Reading clears the terminal-count bits, so each is seen once.
        status_ = 0;
        return status;
    }
    return 0xFF;
}

void DmaController::WriteRegister(uint16_t offset, uint8_t value) {
    if (offset < kStatus) {
        Channel& ch = channels_[offset >> 1];
        if (offset & 1)
            WriteRegisterByte(ch.baseCount, ch.currentCount, value);
        else
            WriteRegisterByte(ch.baseAddress, ch.currentAddress, value);
        return;
    }
    switch (offset) {
        case kSingleMask:
            // 05h masks channel 1 and 01h unmasks it.
            channels_[value & 3].masked = (value & 0x04) != 0;
            return;
        case kMode:
            channels_[value & 3].mode = value;
            return;
        case kClearFlipFlop:
            // The value written does not matter. Programs do this before a 16-bit value so that
            // its low byte goes first.
            highByte_ = false;
            return;
        case kMasterClear:
            MasterClear();
            return;
        case kClearMasks:
            for (Channel& ch : channels_) ch.masked = false;
            return;
        case kAllMasks:
            // 0Eh unmasks channel 0 and masks the other three.
            for (int i = 0; i < kChannels; ++i) channels_[i].masked = (value >> i) & 1;
            return;
        default:  // the command and request registers: nothing here uses them
            return;
    }
}

// Addresses, counts, modes and pages keep their values; the channels just stop until unmasked.
void DmaController::MasterClear() {
    highByte_ = false;
    status_ = 0;
    for (Channel& ch : channels_) ch.masked = true;
}

std::optional<DmaController::Cycle> DmaController::Transfer(int channel, uint8_t fromDevice) {
    Channel& ch = channels_[channel & 3];
    // An empty result tells the device that no byte moved and no count changed.
    if (ch.masked) return std::nullopt;
    // The 8237 counts only the low 16 bits: a transfer never carries into the page.
    uint32_t linear = (uint32_t(ch.page & 0x0F) << 16) | ch.currentAddress;
    Cycle cycle{0xFF, false};
    switch (ch.mode & kModeTypeMask) {
        case kModeRead:
            cycle.toDevice = machine_.mem().Read8(linear);
            break;
        case kModeWrite:
            machine_.mem().Write8(linear, fromDevice);
            break;
        default:  // verify: addresses and counts move, no memory is touched
            break;
    }
    // The address wraps within 16 bits, so FFFFh steps to 0000h in the same page.
    ch.currentAddress = uint16_t(ch.currentAddress + ((ch.mode & kModeDecrement) ? -1 : 1));
    // Tested before the decrement, so a programmed count of 3 moves four bytes and a count of 0
    // moves one.
    cycle.terminalCount = ch.currentCount == 0;
    ch.currentCount = uint16_t(ch.currentCount - 1);
    if (cycle.terminalCount) {
        status_ |= uint8_t(1u << (channel & 3));
        // Auto-initialise reloads the base values and leaves the channel running, so a buffer
        // repeats without the program's help. Otherwise the channel masks itself, and further
        // requests get nothing until it is unmasked.
        if (ch.mode & kModeAutoInit) {
            ch.currentAddress = ch.baseAddress;
            ch.currentCount = ch.baseCount;
        } else {
            ch.masked = true;
        }
    }
    return cycle;
}

}  // namespace machine
