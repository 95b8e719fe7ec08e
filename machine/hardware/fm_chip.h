// The FM synthesis chip of a Sound Blaster (base + 8 index and status, base + 9 data), as
// far as software sees it without listening: its two timers and the status byte they set.
#pragma once
#include <cstdint>

#include "machine/claim.h"
#include "machine/port_device.h"

namespace machine {

class Machine;

class FmChip final : public PortDevice {
public:
    FmChip(Machine& machine, uint16_t indexPort);
    FmChip(const FmChip&) = delete;
    FmChip& operator=(const FmChip&) = delete;
    uint8_t Read(uint16_t port) override;               // index port: status
    void Write(uint16_t port, uint8_t value) override;  // index port, data port

private:
    struct Timer {
        Nanoseconds step = 0;  // one count of the timer
        uint8_t reload = 0;    // counts up from here and overflows at 256
        bool running = false;
        bool masked = false;
        bool expired = false;  // the status flag
        Nanoseconds overflowAt = 0;
        Nanoseconds Period() const { return step * (256 - reload); }
    };
    // Sets the flags of the overflows that have happened by now.
    void Update();
    void WriteControl(uint8_t value);

    Machine& machine_;
    uint16_t indexPort_;
    uint8_t index_ = 0;
    Timer timers_[2];
    Claim ports_;
};

}  // namespace machine
