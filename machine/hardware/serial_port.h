// The first serial port (COM1): a transmitter that is always ready (line status 3FDh bits 5
// and 6), bytes written to 3F8h handed to the host's sink at once, and the BIOS's int 14h
// initialisation and status. Nothing is ever received.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "machine/claim.h"
#include "machine/port_device.h"
#include "machine/regs.h"
#include "machine/wiring.h"

namespace machine {

class Machine;

struct SerialPortSettings {
    bool present = true;
    CardWiring wiring = kStandardPc.com1;
    // Where sent bytes go; without one the port keeps them (Sent()).
    std::function<void(uint8_t)> sink;
};

class SerialPort final : public PortDevice {
public:
    SerialPort(Machine& machine, SerialPortSettings settings);
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;
    uint8_t Read(uint16_t port) override;               // base + 0..7
    void Write(uint16_t port, uint8_t value) override;  // base + 0..7

    const std::string& Sent() const { return sent_; }
    uint8_t LineSettings() const { return lineSettings_; }  // AL of the last int 14h set-up

private:
    void Service(Regs& regs);

    uint16_t base_;
    std::function<void(uint8_t)> sink_;
    std::string sent_;
    std::array<uint8_t, 8> registers_{};
    uint8_t lineSettings_ = 0;
    Claim ports_;
};

}  // namespace machine
