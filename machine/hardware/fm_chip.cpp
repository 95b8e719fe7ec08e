/*
 * Models the chip's two timers without any ticking: each stores the time of its next overflow, and
 * Update compares that with the machine's clock when a port access needs it. A program writes a
 * register number to the index port and its value to the data port, then polls the index port for
 * the status flags.
 */
#include "machine/hardware/fm_chip.h"

#include "machine/machine.h"

namespace machine {

namespace {

constexpr uint8_t kTimer1Count = 0x02;
constexpr uint8_t kTimer2Count = 0x03;
constexpr uint8_t kTimerControl = 0x04;

// Control register bits.
constexpr uint8_t kResetFlags = 0x80;  // alone: the other bits are not taken
constexpr uint8_t kMaskTimer1 = 0x40;
constexpr uint8_t kMaskTimer2 = 0x20;
constexpr uint8_t kStartTimer2 = 0x02;
constexpr uint8_t kStartTimer1 = 0x01;

// Status bits.
constexpr uint8_t kStatusIrq = 0x80;
constexpr uint8_t kStatusTimer1 = 0x40;
constexpr uint8_t kStatusTimer2 = 0x20;

}  // namespace

FmChip::FmChip(Machine& machine, uint16_t indexPort)
    : machine_(machine),
      indexPort_(indexPort),
      ports_(machine.ClaimPorts({indexPort, uint16_t(indexPort + 1)}, this)) {
    timers_[0].step = 80 * kMicrosecond;
    timers_[1].step = 320 * kMicrosecond;
}

void FmChip::Update() {
    Nanoseconds now = machine_.Now();
    // A masked timer keeps its schedule but raises no flag. A raised flag stays until the reset
    // bit is written.
    for (Timer& t : timers_) {
        if (!t.running || now < t.overflowAt) continue;
        if (!t.masked) t.expired = true;
        // Skips all missed overflows at once: due at 1000 with a period of 80, at time 1170 three
        // have passed and the next is due at 1240.
        int64_t overflows = (now - t.overflowAt) / t.Period() + 1;
        t.overflowAt += overflows * t.Period();
    }
}

uint8_t FmChip::Read(uint16_t port) {
    if (port != indexPort_) return 0xFF;
    Update();
    uint8_t status = 0;
    if (timers_[0].expired) status |= kStatusTimer1;
    if (timers_[1].expired) status |= kStatusTimer2;
    if (status) status |= kStatusIrq;
    return status;
}

void FmChip::Write(uint16_t port, uint8_t value) {
    if (port == indexPort_) {
        index_ = value;
        return;
    }
    // Catching up first makes overflows before this write count under the old settings.
    Update();
    switch (index_) {
        case kTimer1Count:
            // A running timer keeps the overflow already scheduled; the new value shapes the
            // periods after it.
            timers_[0].reload = value;
            break;
        case kTimer2Count:
            timers_[1].reload = value;
            break;
        case kTimerControl:
            WriteControl(value);
            break;
        default:  // the synthesis registers make sound only
            break;
    }
}

void FmChip::WriteControl(uint8_t value) {
    if (value & kResetFlags) {
        for (Timer& t : timers_) t.expired = false;
        return;
    }
    timers_[0].masked = (value & kMaskTimer1) != 0;
    timers_[1].masked = (value & kMaskTimer2) != 0;
    const bool start[2] = {(value & kStartTimer1) != 0, (value & kStartTimer2) != 0};
    for (int i = 0; i < 2; ++i) {
        Timer& t = timers_[i];
        // Only a stopped timer gets a new start time, so writing the start bit again does not
        // delay a running one. Timer 1 with reload 0 first overflows after 256 steps of 80
        // microseconds, 20.48 ms.
        if (start[i] && !t.running) t.overflowAt = machine_.Now() + t.Period();
        t.running = start[i];
    }
}

}  // namespace machine
