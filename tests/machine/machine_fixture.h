// Helpers shared by the machine's device tests: a machine in manual time, and the timer and
// interrupt-controller reads that the engine makes.
#pragma once
#include <cstdint>
#include <memory>

#include "machine/hardware/pit.h"
#include "machine/machine.h"

namespace machine::test {

constexpr int64_t kTicksPerPeriod = 65536;  // channel 0's BIOS divisor
constexpr Nanoseconds kTickPeriod = 54925493;  // 65536 / 1193182 s, rounded down

// The machine is large (1 MiB of memory); tests keep it on the heap.
inline std::unique_ptr<Machine> MakeMachine(TimeMode mode = TimeMode::kManual) {
    MachineSettings settings;
    settings.timeMode = mode;
    return std::make_unique<Machine>(settings);
}

// Moves a manual-time machine to the start of the given input clock period of the timer.
inline void AdvanceToTick(Machine& m, int64_t tick) { m.AdvanceTo(Pit::TimeOfTick(tick)); }

struct ReadBack {
    uint8_t status;
    uint16_t count;
};

// Channel 0's read-back command (latch status and count), then the three reads of 40h.
inline ReadBack ReadBackChannel0(Machine& m) {
    m.Out(0x43, 0xC2);
    uint8_t status = m.In(0x40);
    uint8_t low = m.In(0x40);
    uint8_t high = m.In(0x40);
    return {status, uint16_t(low | (high << 8))};
}

// Port 20h after OCW3 "read the request register".
inline uint8_t MasterRequests(Machine& m) {
    m.Out(0x20, 0x0A);
    return m.In(0x20);
}

}  // namespace machine::test
