// The pair of 8259 interrupt controllers: the master takes IRQ 0-7, the slave IRQ 8-15 and
// passes its requests to the master's cascade line. Each answers at a command port and the
// data port after it. Fixed priority, IRQ 0 highest.
#pragma once
#include <cstdint>
#include <optional>

#include "machine/claim.h"
#include "machine/port_device.h"
#include "machine/wiring.h"

namespace machine {

class Machine;

class Pic final : public PortDevice {
public:
    Pic(Machine& machine, const PicWiring& wiring);
    Pic(const Pic&) = delete;
    Pic& operator=(const Pic&) = delete;
    uint8_t Read(uint16_t port) override;               // command and data port of each
    void Write(uint16_t port, uint8_t value) override;  // command and data port of each
    // Reading the request or in-service register, and choosing which of them is read.
    bool IsPollRead(uint16_t port) const override { return !IsDataPort(port); }
    bool IsPollWrite(uint16_t port, uint8_t value) const override;

    // An edge on an IRQ line (0-15) sets its request bit.
    void Raise(int irq);
    // Drops a request that has not been taken yet.
    void Lower(int irq);
    // The vector of the interrupt the processor would take now, if any.
    std::optional<uint8_t> Pending() const;
    // The processor takes the pending interrupt: request moves to in-service.
    uint8_t Acknowledge();

    uint8_t Mask(int chip) const { return chips_[chip].imr; }
    uint8_t Requests(int chip) const { return chips_[chip].irr; }
    uint8_t InService(int chip) const { return chips_[chip].isr; }

private:
    struct Chip {
        uint8_t irr = 0, isr = 0, imr = 0xFF;
        uint8_t base = 0;
        bool readIsr = false;  // OCW3: which register port 20h/A0h reads
        int initStep = 0;      // 0 = operating; 2..4 = waiting for ICW2..ICW4
        bool needIcw4 = false;
        bool single = false;
    };
    // Highest-priority level that would be taken on this chip, ignoring the cascade.
    static int HighestPending(const Chip& chip, uint8_t extraRequests);
    void WriteCommand(Chip& chip, uint8_t value);
    void WriteData(Chip& chip, uint8_t value);
    Chip& ChipAt(uint16_t port);
    bool IsDataPort(uint16_t port) const;

    PicWiring wiring_;
    Chip chips_[2];
    Claim masterPorts_;
    Claim slavePorts_;
};

}  // namespace machine
