/*
 * Models a three-channel interval timer without stepping it: a channel keeps its reload and start
 * tick, and counts and outputs are computed from the virtual time when asked for. Control words
 * set the mode and stop the channel; LoadCount starts it again once the count is complete. Channel
 * 0 also keeps the tick of its next interrupt, which NextEvent offers and AdvanceTo raises at the
 * interrupt controller. Channel 2, with its gate and speaker line, decides the tone passed to the
 * sound sink.
 */
#include "machine/hardware/pit.h"

#include "machine/hardware/pic.h"
#include "machine/machine.h"
#include "machine/sound_sink.h"

namespace machine {

namespace {
constexpr int kCounters = 3;
constexpr uint16_t kControl = 3;  // the control word's offset from the base
}  // namespace

Pit::Pit(Machine& machine, const PitWiring& wiring)
    : machine_(machine),
      wiring_(wiring),
      ports_(machine.ClaimPorts(wiring.ports, this)),
      timed_(machine.AddTimedDevice(this)) {
    // The BIOS leaves channel 0 in mode 3 with divisor 65536 (18.2 Hz) from power-on.
    for (Channel& ch : channels_) ch.running = false;
    channels_[0].running = true;
    channels_[0].startTick = 0;
    ScheduleIrq(channels_[0].reload);
}

// Whole seconds and the rest are converted apart: exact, and no 128-bit division on the
// path of every timer read.
int64_t Pit::TicksAt(Nanoseconds t) {
    return t / kSecond * kInputHz + t % kSecond * kInputHz / kSecond;
}

// Rounded up so that TicksAt of the result has reached the tick. Rounded down, AdvanceTo could be
// called at the event's time, find the tick still ahead and raise nothing.
Nanoseconds Pit::TimeOfTick(int64_t tick) {
    return tick / kInputHz * kSecond + (tick % kInputHz * kSecond + kInputHz - 1) / kInputHz;
}

// Before the start tick the count reads as the reload. A reload of 65536 does not fit in 16 bits
// and reads as 0.
uint16_t Pit::CountAt(const Channel& ch, int64_t tick) const {
    if (!ch.running || tick < ch.startTick) return uint16_t(ch.reload);
    int64_t elapsed = tick - ch.startTick;
    int64_t n = ch.reload;
    switch (ch.mode) {
        case 3: {
            // The count falls by 2 each input period, twice in a period of the output.
            int64_t half = (n + 1) / 2;
            int64_t phase = elapsed % n;
            int64_t inHalf = phase < half ? phase : phase - half;
            // With n = 10 the count runs 10, 8, 6, 4, 2 and then the same again, while the output
            // is high and then low.
            return uint16_t(n - 2 * inHalf);
        }
        case 0:
        case 1:
        case 4:
        case 5:
            return uint16_t(n - elapsed);  // counts on through 0 and wraps
        default:  // 2 and its alias 6
            // With n = 3 the count runs 3, 2, 1 and back to 3; it does not show 0.
            return uint16_t(n - (elapsed % n));
    }
}

bool Pit::OutputAt(const Channel& ch, int64_t tick) const {
    // A channel without a count rests at its mode's idle level: low in mode 0, high in the others.
    if (!ch.running) return ch.mode != 0;
    if (tick < ch.startTick) return ch.mode != 0;
    int64_t elapsed = tick - ch.startTick;
    int64_t n = ch.reload;
    switch (ch.mode) {
        case 3:
            return (elapsed % n) < (n + 1) / 2;  // high in the first half
        case 0:
        case 1:
            return elapsed >= n;
        default:
            return (elapsed % n) != n - 1;  // low for the last input period
    }
}

void Pit::UpdateNullCount(Channel& ch, int64_t tick) {
    // The written count reaches the counting element at the input clock after the write.
    if (ch.nullCount && ch.running && tick >= ch.startTick) ch.nullCount = false;
}

void Pit::LatchCount(Channel& ch, int64_t tick) {
    if (ch.countLatched) return;  // a second latch before the read is ignored
    ch.countLatched = true;
    ch.latchedCount = CountAt(ch, tick);
    ch.readHigh = false;
}

void Pit::LatchStatus(Channel& ch, int64_t tick) {
    if (ch.statusLatched) return;
    // Brings the null count flag up to date first, since it goes into bit 6 of the status.
    UpdateNullCount(ch, tick);
    ch.statusLatched = true;
    // Bit 7 is the output, bits 5-4 the access, bits 3-1 the mode and bit 0 the BCD flag.
    ch.latchedStatus = uint8_t((OutputAt(ch, tick) ? 0x80 : 0) | (ch.nullCount ? 0x40 : 0) |
                               (ch.access << 4) | (ch.mode << 1) | ch.bcd);
}

void Pit::LoadCount(int index, uint32_t value) {
    Channel& ch = channels_[index];
    // Zero stands for the largest count, which is why the reload needs more than 16 bits.
    ch.reload = value == 0 ? 65536 : value;
    // The new count is taken on the next input clock; until then it is a null count.
    ch.startTick = TicksAt(machine_.Now()) + 1;
    ch.running = true;
    ch.nullCount = true;
    // The first interrupt comes one full count after the start.
    if (index == 0) ScheduleIrq(ch.startTick + ch.reload);
    if (index == 2) NoteSpeaker();
}

bool Pit::Channel2Output() const { return OutputAt(channels_[2], TicksAt(machine_.Now())); }

uint8_t Pit::Read(uint16_t port) {
    int64_t tick = TicksAt(machine_.Now());
    int index = port - wiring_.ports.first;
    if (index >= kCounters) return 0xFF;
    Channel& ch = channels_[index];
    UpdateNullCount(ch, tick);
    // When both are latched the status is read first, and the count stays latched for the
    // following reads.
    if (ch.statusLatched) {
        ch.statusLatched = false;
        return ch.latchedStatus;
    }
    uint16_t count = ch.countLatched ? ch.latchedCount : CountAt(ch, tick);
    uint8_t result;
    switch (ch.access) {
        case 1:
            result = uint8_t(count);
            ch.countLatched = false;
            break;
        case 2:
            result = uint8_t(count >> 8);
            ch.countLatched = false;
            break;
        default:
            result = ch.readHigh ? uint8_t(count >> 8) : uint8_t(count);
            // The latch is held until the high byte is read, so both bytes belong to the same
            // count.
            if (ch.readHigh) ch.countLatched = false;
            ch.readHigh = !ch.readHigh;
            break;
    }
    return result;
}

bool Pit::IsPollRead(uint16_t port) const { return port - wiring_.ports.first != kControl; }

bool Pit::IsPollWrite(uint16_t port, uint8_t value) const {
    if (port - wiring_.ports.first != kControl) return false;
    // Read-back and counter latch commands only capture values; any other control word sets up a
    // channel anew.
    bool readBack = (value >> 6) == 3;
    bool counterLatch = ((value >> 4) & 3) == 0;
    return readBack || counterLatch;
}

void Pit::SetChannel2Lines(bool gate, bool speakerData) {
    gate2_ = gate;
    speakerData_ = speakerData;
    NoteSpeaker();
}

void Pit::Write(uint16_t port, uint8_t value) {
    int64_t tick = TicksAt(machine_.Now());
    int offset = port - wiring_.ports.first;
    if (offset == kControl) {
        uint8_t select = value >> 6;
        if (select == 3) {  // read-back
            for (int i = 0; i < kCounters; ++i) {
                // Bit 1 selects channel 0, bit 2 channel 1 and bit 3 channel 2. Bits 4 and 5 ask
                // by being 0: E2h latches only the status of channel 0.
                if (!(value & (2u << i))) continue;
                if (!(value & 0x10)) LatchStatus(channels_[i], tick);
                if (!(value & 0x20)) LatchCount(channels_[i], tick);
            }
            return;
        }
        Channel& ch = channels_[select];
        uint8_t access = (value >> 4) & 3;
        if (access == 0) {
            LatchCount(ch, tick);
            return;
        }
        ch.access = access;
        ch.mode = (value >> 1) & 7;
        // Modes 6 and 7 are aliases of 2 and 3.
        if (ch.mode > 5) ch.mode -= 4;
        ch.bcd = value & 1;
        ch.running = false;  // waits for its count
        ch.nullCount = true;
        ch.writeHigh = false;
        ch.readHigh = false;
        ch.countLatched = false;
        // Cancels the interrupt planned from the old count; LoadCount plans the next one.
        if (select == 0) ScheduleIrq(kNoIrq);
        if (select == 2) NoteSpeaker();
        return;
    }
    if (offset >= kCounters) return;
    int index = offset;
    Channel& ch = channels_[index];
    switch (ch.access) {
        case 1:
            LoadCount(index, value);
            break;
        case 2:
            // The low byte is taken as 0: 12h loads 1200h, and 0 loads 65536.
            LoadCount(index, uint32_t(value) << 8);
            break;
        default:
            if (!ch.writeHigh) {
                // The low byte is only held here. A running channel keeps its old reload until the
                // high byte completes the new one.
                ch.pendingLow = value;
                ch.writeHigh = true;
                ch.nullCount = true;
            } else {
                ch.writeHigh = false;
                LoadCount(index, uint32_t(ch.pendingLow) | (uint32_t(value) << 8));
            }
            break;
    }
}

void Pit::ScheduleIrq(int64_t tick) {
    nextIrqTick_ = tick;
    nextIrqTime_ = tick == kNoIrq ? kNever : TimeOfTick(tick);
}

Nanoseconds Pit::NextEvent() const {
    return nextIrqTime_;
}

void Pit::AdvanceTo(Nanoseconds now) {
    int64_t tick = TicksAt(now);
    const Channel& ch = channels_[0];
    // Catches up when several periods have passed. Each new tick is reckoned from the last planned
    // one and not from now, so a late call does not shift the rhythm. Modes other than 2 and 3
    // interrupt once per loaded count.
    while (nextIrqTick_ != kNoIrq && nextIrqTick_ <= tick) {
        machine_.pic().Raise(wiring_.irq);
        bool periodic = ch.mode == 2 || ch.mode == 3;
        ScheduleIrq(periodic ? nextIrqTick_ + ch.reload : kNoIrq);
    }
}

void Pit::NoteSpeaker() {
    double hz = SpeakerFrequency();
    // The sink hears of changes only. The same reload gives exactly the same double, so comparing
    // for equality is enough.
    if (hz == speakerHz_) return;
    speakerHz_ = hz;
    if (SoundSink* sink = machine_.soundSink()) sink->Speaker(machine_.Now(), hz);
}

double Pit::SpeakerFrequency() const {
    const Channel& ch = channels_[2];
    // A tone needs the gate, the speaker data line and a running square wave together; otherwise 0
    // stands for silence.
    if (!gate2_ || !speakerData_ || !ch.running || ch.mode != 3) return 0.0;
    return double(kInputHz) / double(ch.reload);
}

}  // namespace machine
