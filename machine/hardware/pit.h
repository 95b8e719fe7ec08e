// 8254 programmable interval timer: three counters and the control word from the base port.
// Channel 0 drives its interrupt line, channel 2 the speaker through the gate and data lines
// that the board's system control port sets. Input clock 1193182 Hz.
#pragma once
#include <cstdint>

#include "machine/claim.h"
#include "machine/port_device.h"
#include "machine/wiring.h"

namespace machine {

class Machine;

class Pit final : public PortDevice, public TimedDevice {
public:
    static constexpr int64_t kInputHz = 1193182;

    Pit(Machine& machine, const PitWiring& wiring);
    Pit(const Pit&) = delete;
    Pit& operator=(const Pit&) = delete;
    uint8_t Read(uint16_t port) override;               // base + 0..2
    void Write(uint16_t port, uint8_t value) override;  // base + 0..3
    // Reading a count, and the latch and read-back commands.
    bool IsPollRead(uint16_t port) const override;
    bool IsPollWrite(uint16_t port, uint8_t value) const override;
    Nanoseconds NextEvent() const override;
    void AdvanceTo(Nanoseconds now) override;

    // Input clock periods that have passed by virtual time t.
    static int64_t TicksAt(Nanoseconds t);
    // Virtual time at which the given input clock period begins.
    static Nanoseconds TimeOfTick(int64_t tick);

    // The board's lines to channel 2: its gate, and the speaker data enable.
    void SetChannel2Lines(bool gate, bool speakerData);
    // Channel 2's output now.
    bool Channel2Output() const;

    // Channel 2's tone as heard: its frequency in Hz when the gate and speaker data lines are
    // both on and the channel runs a square wave, otherwise 0. Each change of it goes to the
    // machine's sound sink with its time.
    double SpeakerFrequency() const;

private:
    struct Channel {
        uint8_t mode = 3;
        uint8_t access = 3;     // 1 low byte, 2 high byte, 3 low then high
        uint32_t reload = 65536;
        int64_t startTick = 0;  // input tick at which the current count was loaded
        bool running = false;
        bool nullCount = false;
        bool writeHigh = false;  // next write is the high byte
        uint16_t pendingLow = 0;
        bool readHigh = false;   // next read is the high byte
        bool countLatched = false;
        uint16_t latchedCount = 0;
        bool statusLatched = false;
        uint8_t latchedStatus = 0;
        uint8_t bcd = 0;
    };
    uint16_t CountAt(const Channel& ch, int64_t tick) const;
    bool OutputAt(const Channel& ch, int64_t tick) const;
    void UpdateNullCount(Channel& ch, int64_t tick);
    void LatchCount(Channel& ch, int64_t tick);
    void LatchStatus(Channel& ch, int64_t tick);
    void LoadCount(int index, uint32_t value);
    void NoteSpeaker();

    Machine& machine_;
    PitWiring wiring_;
    Channel channels_[3];
    // Channel 0's next rising output edge, as an input tick and as a time.
    void ScheduleIrq(int64_t tick);
    static constexpr int64_t kNoIrq = INT64_MAX;
    int64_t nextIrqTick_ = kNoIrq;
    Nanoseconds nextIrqTime_ = kNever;
    bool gate2_ = false;
    bool speakerData_ = false;
    double speakerHz_ = 0;  // the tone the sink last heard of
    Claim ports_;
    Claim timed_;
};

}  // namespace machine
