// The pair of 8259 interrupt controllers: master at 20h/21h (IRQ 0-7), slave at A0h/A1h
// (IRQ 8-15) cascaded on the master's IRQ 2. Fixed priority, IRQ 0 highest.
#pragma once
#include <cstdint>
#include <optional>

#include "machine/port_device.h"

namespace machine {



class Pic final : public PortDevice {
public:
    Pic();
    uint8_t Read(uint16_t port) override;               // 20h, 21h, A0h, A1h
    void Write(uint16_t port, uint8_t value) override;  // 20h, 21h, A0h, A1h
    // Reading the request or in-service register, and choosing which of them is read.
    bool IsPollRead(uint16_t port) const override { return !(port & 1); }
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

    Chip chips_[2];
};

}  // namespace machine
