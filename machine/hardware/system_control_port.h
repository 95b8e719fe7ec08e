// The board's system control port B (61h): bit 0 gates the timer's channel 2, bit 1 lets
// its output through to the speaker. Reading it gives those bits back with the memory
// refresh toggle (bit 4) and channel 2's output (bit 5).
#pragma once
#include <cstdint>

#include "machine/claim.h"
#include "machine/port_device.h"
#include "machine/wiring.h"

namespace machine {

class Machine;

class SystemControlPort final : public PortDevice {
public:
    SystemControlPort(Machine& machine, const SystemControlWiring& wiring);
    SystemControlPort(const SystemControlPort&) = delete;
    SystemControlPort& operator=(const SystemControlPort&) = delete;
    uint8_t Read(uint16_t port) override;
    void Write(uint16_t port, uint8_t value) override;
    // Its answer follows only time: the refresh toggle and the timer's output.
    bool IsPollRead(uint16_t /*port*/) const override { return true; }

private:
    Machine& machine_;
    uint8_t bits_ = 0;
    Claim ports_;
};

}  // namespace machine
