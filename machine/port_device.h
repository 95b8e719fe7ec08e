// What a device on the I/O bus offers: reads and writes of the ports it claims.
#pragma once
#include <cstdint>

#include "machine/types.h"

namespace machine {

class PortDevice {
public:
    virtual ~PortDevice() = default;
    virtual uint8_t Read(uint16_t port) = 0;
    virtual void Write(uint16_t port, uint8_t value) = 0;

    // Whether the access only polls: its answer depends on nothing but virtual time and the
    // host's input, and it changes nothing that a later access would see otherwise (a latch
    // command counts). A program that makes nothing but polls is waiting, and the machine
    // lets time move on in steps. Asked before the access.
    virtual bool IsPollRead(uint16_t /*port*/) const { return false; }
    virtual bool IsPollWrite(uint16_t /*port*/, uint8_t /*value*/) const { return false; }
    // Whether a write may move a device event (the machine then looks at every device's
    // schedule again). A palette load writes the DAC 768 times and moves nothing.
    virtual bool WritesMoveEvents() const { return true; }
};

// A device whose state changes with time. The machine calls AdvanceTo once virtual time
// reaches NextEvent(); a device that also works between its events (a sound card pulling
// samples) is added as such and then brought up to the present whenever anything could
// look at it.
class TimedDevice {
public:
    virtual ~TimedDevice() = default;
    virtual Nanoseconds NextEvent() const = 0;  // kNever when nothing is due
    virtual void AdvanceTo(Nanoseconds now) = 0;
    // For a device that works between its events: when it has something to do next.
    virtual Nanoseconds NextWork() const { return NextEvent(); }
};

constexpr Nanoseconds kNever = INT64_MAX;

}  // namespace machine
