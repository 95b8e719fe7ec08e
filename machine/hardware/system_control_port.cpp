/*
 * Joins one port to the timer: a write keeps the byte and passes its two low bits on as channel
 * 2's lines, and a read combines the kept low four bits with the time and the timer's output.
 */
#include "machine/hardware/system_control_port.h"

#include "machine/hardware/pit.h"
#include "machine/machine.h"

namespace machine {

namespace {
constexpr uint8_t kTimer2Gate = 0x01;
constexpr uint8_t kSpeakerData = 0x02;
constexpr uint8_t kRefreshToggle = 0x10;
constexpr uint8_t kTimer2Output = 0x20;
constexpr Nanoseconds kRefreshPeriod = 15 * kMicrosecond;
}  // namespace

SystemControlPort::SystemControlPort(Machine& machine, const SystemControlWiring& wiring)
    : machine_(machine), ports_(machine.ClaimPorts({wiring.port, wiring.port}, this)) {}

uint8_t SystemControlPort::Read(uint16_t /*port*/) {
    // At 20 microseconds the quotient is 1 and the bit is set; at 35 it is 2 and the bit is clear.
    uint8_t refresh = ((machine_.Now() / kRefreshPeriod) & 1) ? kRefreshToggle : 0;
    uint8_t out2 = machine_.pit().Channel2Output() ? kTimer2Output : 0;
    return uint8_t((bits_ & 0x0F) | refresh | out2);
}

void SystemControlPort::Write(uint16_t /*port*/, uint8_t value) {
    bits_ = value;
    machine_.pit().SetChannel2Lines((value & kTimer2Gate) != 0, (value & kSpeakerData) != 0);
}

}  // namespace machine
