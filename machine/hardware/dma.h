// 8237 DMA controller of the PC's 8-bit channels 0-3 (sixteen registers from the base
// port) with the board's page register of each channel. A device on a channel asks for one
// transfer at a time.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "machine/claim.h"
#include "machine/port_device.h"
#include "machine/wiring.h"

namespace machine {

class Machine;

class DmaController final : public PortDevice {
public:
    static constexpr int kChannels = 4;

    DmaController(Machine& machine, const DmaWiring& wiring);
    DmaController(const DmaController&) = delete;
    DmaController& operator=(const DmaController&) = delete;
    uint8_t Read(uint16_t port) override;               // base + 0..8, page ports
    void Write(uint16_t port, uint8_t value) override;  // base + 0..0Fh, page ports

    struct Cycle {
        uint8_t toDevice;    // the memory byte of a read transfer; FFh otherwise
        bool terminalCount;  // this was the last transfer of the programmed count
    };
    // The device on `channel` asks for one transfer; `fromDevice` is its byte for a write
    // transfer. Nothing happens while the channel is masked.
    std::optional<Cycle> Transfer(int channel, uint8_t fromDevice = 0xFF);

    bool Masked(int channel) const { return channels_[channel & 3].masked; }
    bool AutoInitialises(int channel) const;
    // The 20-bit address the channel transfers next.
    uint32_t CurrentAddress(int channel) const;
    uint16_t CurrentCount(int channel) const { return channels_[channel & 3].currentCount; }

private:
    struct Channel {
        uint16_t baseAddress = 0, currentAddress = 0;
        uint16_t baseCount = 0, currentCount = 0;
        uint8_t page = 0;
        uint8_t mode = 0;
        bool masked = true;  // every channel is masked after power-on
    };
    // The next byte of a 16-bit register: low byte first, as the flip-flop says.
    void WriteRegisterByte(uint16_t& base, uint16_t& current, uint8_t value);
    uint8_t ReadRegisterByte(uint16_t value);
    uint8_t ReadRegister(uint16_t offset);
    void WriteRegister(uint16_t offset, uint8_t value);
    void MasterClear();
    int PageChannel(uint16_t port) const;
    uint16_t RegisterOffset(uint16_t port) const {
        return uint16_t(port - wiring_.registers.first);
    }

    Machine& machine_;
    DmaWiring wiring_;
    Channel channels_[kChannels];
    bool highByte_ = false;  // the byte-pointer flip-flop
    uint8_t status_ = 0;     // terminal-count bits 0-3, cleared when read
    std::vector<Claim> ports_;
};

}  // namespace machine
