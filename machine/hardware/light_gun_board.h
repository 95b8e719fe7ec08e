// The light-gun board: two gun inputs (A is the host's aim and trigger; B is not plugged in),
// three 8254-type counters at base + 0..2 with the control word at base + 3, the board
// control at base + 4 and its status at base + 5, and one interrupt line.
//
// Setting control bit 5 arms the board. At the next end of vertical sync it interrupts (the
// first interrupt) and starts counter 1 counting horizontal syncs; counter 0 counts tics of
// eight dots from a point 1560 dots later (its gate opens late by the board's own delays).
// When gun A's sensor sees the beam pass the aimed pixel both counters stop and the board
// interrupts again; when counter 0 reaches 0 first, the sensor saw nothing and the board
// interrupts with counter 0 at 0. Clearing bit 5 disarms it; the counters keep their values
// for the latch. Reading base + 4 gives the control byte with the triggers in bits 2 (A) and
// 3 (B), 0 = pulled; base + 5 gives the control's low six bits and bit 6 = light seen.
#pragma once
#include <array>
#include <cstdint>

#include "machine/claim.h"
#include "machine/hardware/gun_sensor.h"
#include "machine/port_device.h"
#include "machine/wiring.h"

namespace machine {

class Machine;

struct LightGunBoardSettings {
    bool present = true;
    IrqCardWiring wiring = kStandardPc.lightGunBoard;
};

class LightGunBoard final : public PortDevice, public TimedDevice {
public:
    // Where counter 0's gate opens, in dots after the sync end.
    static constexpr int64_t kTicGateDots = 1560;
    static constexpr int64_t kDotsPerTic = 8;

    LightGunBoard(Machine& machine, const IrqCardWiring& wiring);
    LightGunBoard(const LightGunBoard&) = delete;
    LightGunBoard& operator=(const LightGunBoard&) = delete;
    uint8_t Read(uint16_t port) override;               // base + 0..5
    void Write(uint16_t port, uint8_t value) override;  // base + 0..4
    // The board control with the triggers, and the status.
    bool IsPollRead(uint16_t port) const override { return port == base_ + 4 || port == base_ + 5; }
    Nanoseconds NextEvent() const override;
    void AdvanceTo(Nanoseconds now) override;

private:
    struct Counter {
        uint16_t reload = 0;
        uint16_t value = 0;  // while the board does not count
        uint8_t access = 3;  // 1 low byte, 2 high byte, 3 low then high
        bool writeHigh = false, readHigh = false;
        bool latched = false;
        uint16_t latch = 0;
    };
    enum class Phase { kIdle, kWaitingSync, kCounting, kDone };

    uint16_t CounterValue(int index) const;
    void WriteControlWord(uint8_t value);
    void WriteCounter(Counter& counter, uint8_t value);
    uint8_t ReadCounter(int index);
    void WriteBoardControl(uint8_t value);
    void Freeze();
    void Interrupt();
    Nanoseconds AfterSync(int64_t dots) const;

    Machine& machine_;
    const FrameTiming& timing_;
    uint16_t base_;
    int irq_;
    std::array<Counter, 3> counters_{};
    uint8_t control_ = 0;
    bool lightSeen_ = false;
    Phase phase_ = Phase::kIdle;
    Nanoseconds syncEnd_ = 0;
    AimPoint aim_{};
    Nanoseconds crossing_ = kNever;
    Nanoseconds terminal_ = kNever;
    Claim ports_;
    Claim timed_;
};

}  // namespace machine
