/*
 * Plays a light-gun box to a program that talks to it through a printer port. Data port writes
 * drive it twice over: 1-then-0 pairs advance the bit position, and a small matcher looks for the
 * frame signal. The first signal plans the moment the beam meets the aim, AdvanceTo turns that
 * moment into a count, and the second signal packs the count into the bytes that Status then shows
 * bit by bit.
 */
#include "machine/hardware/gun_box.h"

#include "machine/machine.h"

namespace machine {

namespace {

constexpr uint8_t kFrameSignal[] = {1, 3, 2, 0};
constexpr uint8_t kClockHigh = 0x01;
// The box's clock: 19.89 MHz. A frame's count passes 2^18 and wraps.
constexpr int64_t kCountsPerHundredDots = 79;

// Status bits as the port shows them.
constexpr uint8_t kStatusTrigger = 0x80;      // 1 = pulled
constexpr uint8_t kStatusSecondOff = 0x10;    // 0 = the second input is active
constexpr uint8_t kStatusGun1Data = 0x20;
constexpr uint8_t kStatusGun2Data = 0x08;     // nothing plugged in: reads 1
constexpr uint8_t kStatusUnused = 0x47;       // ACK and the low bits read high

}  // namespace

GunBox::GunBox(Machine& machine, const CardWiring& printerPort)
    : machine_(machine),
      timing_(machine.frameTiming()),
      base_(printerPort.base),
      ports_(machine.ClaimPorts({base_, uint16_t(base_ + 2)}, this)),
      timed_(machine.AddTimedDevice(this)) {}

uint8_t GunBox::Read(uint16_t port) {
    switch (port - base_) {
        case 0: return data_;
        case 1: return Status();
        default: return control_;
    }
}

void GunBox::Write(uint16_t port, uint8_t value) {
    if (port == base_) OnDataWrite(value);
    if (port == base_ + 2) control_ = value;
}

uint8_t GunBox::Status() {
    const HostInput& input = machine_.input();
    uint8_t status = kStatusUnused | kStatusGun2Data;
    if (input.GunTrigger()) status |= kStatusTrigger;
    if (!input.gunSecondInput) status |= kStatusSecondOff;
    // The first pulse brings out the first bit: after 9 pulses bit is 8, the top bit of shift_[1].
    // Before the first pulse and after the 40th the data line reads 0.
    if (bitsShifted_ > 0 && bitsShifted_ <= kBytesPerGun * 8) {
        int bit = bitsShifted_ - 1;
        if (shift_[bit / 8] & (0x80 >> (bit % 8))) status |= kStatusGun1Data;
    }
    return status;
}

void GunBox::OnDataWrite(uint8_t value) {
    // A clock pulse is a 1 and then a 0; inside the frame signal a 1 is followed by a 3.
    if (data_ == kClockHigh && value == 0) ++bitsShifted_;
    data_ = value;
    if (value == kFrameSignal[signalStep_]) {
        if (++signalStep_ < std::size(kFrameSignal)) return;
        signalStep_ = 0;
        measuring_ ? SecondFrameSignal() : FirstFrameSignal();
        return;
    }
    // A write that breaks the sequence may itself begin a new one, so 1, 3, 1, 3, 2, 0 still
    // completes a signal.
    signalStep_ = value == kFrameSignal[0] ? 1 : 0;
}

void GunBox::FirstFrameSignal() {
    measuring_ = true;
    count_.reset();
    Nanoseconds now = machine_.Now();
    syncEnd_ = timing_.LastRetraceEnd(now);
    std::optional<AimPoint> aim = GunAim(machine_);
    crossing_ = aim ? BeamCrossing(timing_, *aim, now) : kNever;
    if (aim) aim_ = *aim;
}

void GunBox::AdvanceTo(Nanoseconds now) {
    // Cleared before the light test, so the same crossing is not reported again as the next event.
    crossing_ = kNever;
    if (!SensorSeesLight(machine_, aim_)) return;
    // 1000 dots after the sync end give 790 counts.
    count_ = uint32_t(timing_.DotsBetween(syncEnd_, now) * kCountsPerHundredDots / 100) %
             kCountWrap;
}

void GunBox::SecondFrameSignal() {
    measuring_ = false;
    crossing_ = kNever;
    // A count of 790 (316h) gives upper = 197 (C5h) and low = 80h.
    uint32_t upper = count_ ? *count_ >> 2 : 0xFFFF;
    uint8_t low = count_ ? uint8_t((*count_ & 3) << 6) : 0;
    shift_ = {kIdentification, 0, uint8_t(upper >> 8), uint8_t(upper), low};
    bitsShifted_ = 0;
}

}  // namespace machine
