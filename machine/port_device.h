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
};

// A device whose state changes with time. The machine calls AdvanceTo once virtual time
// reaches NextEvent(), and before any of the device's ports is read or written.
class TimedDevice {
public:
    virtual ~TimedDevice() = default;
    virtual Nanoseconds NextEvent() const = 0;  // kNever when nothing is due
    virtual void AdvanceTo(Nanoseconds now) = 0;
};

constexpr Nanoseconds kNever = INT64_MAX;

}  // namespace machine
