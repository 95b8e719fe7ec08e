// The first serial port (COM1): a transmitter that is always ready (line status 3FDh bits 5
// and 6), bytes written to 3F8h handed to the host's sink at once, and the BIOS's int 14h
// initialisation and status. Nothing is ever received.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "machine/port_device.h"
#include "machine/regs.h"

namespace machine {

class Machine;

struct SerialPortSettings {
    bool present = true;
    // Where sent bytes go; without one the port keeps them (Sent()).
    std::function<void(uint8_t)> sink;
};

class SerialPort final : public PortDevice {
public:
    static constexpr uint16_t kBase = 0x3F8;

    SerialPort(Machine& machine, SerialPortSettings settings);
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;
    uint8_t Read(uint16_t port) override;               // 3F8h-3FFh
    void Write(uint16_t port, uint8_t value) override;  // 3F8h-3FFh

    const std::string& Sent() const { return sent_; }
    uint8_t LineSettings() const { return lineSettings_; }  // AL of the last int 14h set-up

private:
    void Service(Regs& regs);

    std::function<void(uint8_t)> sink_;
    std::string sent_;
    std::array<uint8_t, 8> registers_{};
    uint8_t lineSettings_ = 0;
};

}  // namespace machine
