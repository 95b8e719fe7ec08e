/*
 * Times the beam from the end of vertical sync to the aimed pixel and reports it through counters
 * and an interrupt. The counters do not tick: while the phase is kCounting their values are worked
 * out from the dots since syncEnd_, and Freeze stores them when counting ends. Arming schedules
 * the sync end; AdvanceTo then moves the phase on, first to kCounting and then to kDone, as the
 * times from NextEvent arrive.
 */
#include "machine/hardware/light_gun_board.h"

#include <algorithm>

#include "machine/hardware/pic.h"
#include "machine/machine.h"

namespace machine {

namespace {

constexpr uint8_t kArm = 0x20;
constexpr uint8_t kTriggerA = 0x04;  // 0 = pulled
constexpr uint8_t kTriggerB = 0x08;
constexpr uint8_t kStatusLight = 0x40;

}  // namespace

LightGunBoard::LightGunBoard(Machine& machine, const IrqCardWiring& wiring)
    : machine_(machine),
      timing_(machine.frameTiming()),
      base_(wiring.base),
      irq_(wiring.irq),
      ports_(machine.ClaimPorts({base_, uint16_t(base_ + 5)}, this)),
      timed_(machine.AddTimedDevice(this)) {}

Nanoseconds LightGunBoard::AfterSync(int64_t dots) const {
    return syncEnd_ + timing_.DotsTime(dots);
}

Nanoseconds LightGunBoard::NextEvent() const {
    switch (phase_) {
        case Phase::kWaitingSync: return syncEnd_;
        case Phase::kCounting: return std::min(crossing_, terminal_);
        default: return kNever;
    }
}

void LightGunBoard::AdvanceTo(Nanoseconds now) {
    if (phase_ == Phase::kWaitingSync) {
        phase_ = Phase::kCounting;
        lightSeen_ = false;
        std::optional<AimPoint> aim = GunAim(machine_);
        // The aim is sampled once, here. SensorSeesLight later compares it with the current aim,
        // so a gun moved in between sees nothing in this frame.
        crossing_ = aim ? BeamCrossing(timing_, *aim, now) : kNever;
        if (aim) aim_ = *aim;
        // A reload of 1000 puts the terminal count 1560 + 8000 = 9560 dots after the sync end.
        terminal_ = AfterSync(kTicGateDots + int64_t(counters_[0].reload) * kDotsPerTic);
        Interrupt();
        return;
    }
    if (phase_ != Phase::kCounting) return;
    if (now >= terminal_) {
        Freeze();
        counters_[0].value = 0;
    } else {
        // A dark pixel only drops the crossing: the phase stays kCounting and the terminal count
        // ends the measurement.
        crossing_ = kNever;
        if (!SensorSeesLight(machine_, aim_)) return;
        lightSeen_ = true;
        Freeze();
    }
    phase_ = Phase::kDone;
    Interrupt();
}

void LightGunBoard::Interrupt() {
    machine_.pic().Raise(irq_);  // an edge: the controller keeps the request
}

// Counter 0 holds its reload until the gate opens and stops at 0: 3000 dots after the sync end it
// has lost (3000 - 1560) / 8 = 180. Counter 1 wraps below 0 instead.
uint16_t LightGunBoard::CounterValue(int index) const {
    const Counter& counter = counters_[index];
    if (phase_ != Phase::kCounting || index > 1) return counter.value;
    int64_t dots = std::max<int64_t>(0, timing_.DotsBetween(syncEnd_, machine_.Now()));
    if (index == 1) {
        int64_t syncDot = timing_.horizontalSyncDot;
        // The + 1 counts the sync reached at syncDot itself; later ones follow a line apart.
        int64_t syncs = dots < syncDot ? 0 : (dots - syncDot) / timing_.dotsPerLine + 1;
        return uint16_t(counter.reload - syncs);
    }
    int64_t tics = dots < kTicGateDots ? 0 : (dots - kTicGateDots) / kDotsPerTic;
    return uint16_t(std::max<int64_t>(0, counter.reload - tics));
}

void LightGunBoard::Freeze() {
    // Must run while the phase is still kCounting; in another phase CounterValue returns the old
    // stored value and the measurement would be lost.
    for (int i = 0; i < 2; ++i) counters_[i].value = CounterValue(i);
    crossing_ = terminal_ = kNever;
}

void LightGunBoard::WriteControlWord(uint8_t value) {
    int index = value >> 6;
    if (index == 3) return;  // read-back: the program never sends it
    Counter& counter = counters_[index];
    uint8_t access = (value >> 4) & 3;
    if (access == 0) {
        // A new latch command replaces a latch not yet read, and reading restarts at the low byte.
        counter.latched = true;
        counter.latch = CounterValue(index);
        counter.readHigh = false;
        return;
    }
    counter.access = access;
    counter.writeHigh = counter.readHigh = false;
}

void LightGunBoard::WriteCounter(Counter& counter, uint8_t value) {
    bool high = counter.access == 2 || (counter.access == 3 && counter.writeHigh);
    counter.reload = high ? uint16_t((counter.reload & 0x00FF) | (value << 8))
                          : uint16_t((counter.reload & 0xFF00) | value);
    // With access 3 the bytes alternate, low first: writes of 34h and 12h leave a reload of 1234h.
    if (counter.access == 3) counter.writeHigh = !counter.writeHigh;
    counter.value = counter.reload;
}

uint8_t LightGunBoard::ReadCounter(int index) {
    Counter& counter = counters_[index];
    uint16_t value = counter.latched ? counter.latch : CounterValue(index);
    bool high = counter.access == 2 || (counter.access == 3 && counter.readHigh);
    if (counter.access == 3) counter.readHigh = !counter.readHigh;
    // readHigh has already been flipped, so false here means the high byte was just taken. The
    // latch therefore lasts for both bytes of a two-byte read.
    if (counter.latched && (counter.access != 3 || !counter.readHigh)) counter.latched = false;
    return high ? uint8_t(value >> 8) : uint8_t(value);
}

void LightGunBoard::WriteBoardControl(uint8_t value) {
    bool wasArmed = control_ & kArm;
    control_ = value;
    bool armed = value & kArm;
    // Only a change of the arm bit acts; writing it set again does not restart a measurement.
    if (armed && !wasArmed) {
        phase_ = Phase::kWaitingSync;
        // The + 1 makes it a later sync end even when the beam is at one right now.
        syncEnd_ = timing_.NextBeamTime(timing_.retraceEndLine, 0, machine_.Now() + 1);
    } else if (!armed && wasArmed) {
        if (phase_ == Phase::kCounting) Freeze();
        phase_ = Phase::kIdle;
    }
}

uint8_t LightGunBoard::Read(uint16_t port) {
    switch (port - base_) {
        case 0:
        case 1:
        case 2: return ReadCounter(port - base_);
        case 4: {
            uint8_t triggers = kTriggerB;  // gun B is not plugged in
            if (!machine_.input().GunTrigger()) triggers |= kTriggerA;
            return uint8_t((control_ & ~(kTriggerA | kTriggerB)) | triggers);
        }
        case 5: return uint8_t((control_ & 0x3F) | (lightSeen_ ? kStatusLight : 0));
        default: return 0xFF;
    }
}

void LightGunBoard::Write(uint16_t port, uint8_t value) {
    switch (port - base_) {
        case 0:
        case 1:
        case 2: WriteCounter(counters_[port - base_], value); break;
        case 3: WriteControlWord(value); break;
        case 4: WriteBoardControl(value); break;
        default: break;
    }
}

}  // namespace machine
