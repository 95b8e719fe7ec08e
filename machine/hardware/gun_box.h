// The light-gun box on a printer port. The program frames one video frame between two frame
// signals (data port writes 1, 3, 2, 0); the box counts, at 79/100 of the dot clock, from
// the end of the vertical sync the first signal follows (it takes the sync from the monitor
// cable) until its gun's sensor sees the beam pass the aimed pixel. The count is 18 bits and
// wraps. After the second signal it shifts five bytes per gun out, one bit per clock pulse
// (a write of 1 then 0), most significant first: identification 9Ah, a spare byte, the count's
// upper 16 bits (FFFFh: no light seen), and its low 2 bits in bits 7-6 of the last byte.
// Gun 1's bits appear on status bit 5; gun 2 is not plugged in, its line floats high (bit 3).
// Status bit 7 is the trigger (1 = pulled), bit 4 the box's second input (0 = active).
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "machine/claim.h"
#include "machine/hardware/gun_sensor.h"
#include "machine/port_device.h"
#include "machine/wiring.h"

namespace machine {

class Machine;

struct GunBoxSettings {
    bool present = true;
    CardWiring printerPort = kStandardPc.printerPort;  // the port it sits on
};

class GunBox final : public PortDevice, public TimedDevice {
public:
    static constexpr uint8_t kIdentification = 0x9A;
    static constexpr uint32_t kCountWrap = 1u << 18;
    static constexpr int kBytesPerGun = 5;

    GunBox(Machine& machine, const CardWiring& printerPort);
    GunBox(const GunBox&) = delete;
    GunBox& operator=(const GunBox&) = delete;
    uint8_t Read(uint16_t port) override;               // base + 0 data, + 1 status, + 2 control
    void Write(uint16_t port, uint8_t value) override;  // base + 0 data, + 2 control
    bool IsPollRead(uint16_t port) const override { return port == base_ + 1; }
    Nanoseconds NextEvent() const override { return crossing_; }
    void AdvanceTo(Nanoseconds now) override;           // the beam passes the aim point

private:
    void OnDataWrite(uint8_t value);
    void FirstFrameSignal();
    void SecondFrameSignal();
    uint8_t Status();

    Machine& machine_;
    const FrameTiming& timing_;
    uint16_t base_;
    uint8_t data_ = 0;
    uint8_t control_ = 0;
    size_t signalStep_ = 0;  // writes of the frame signal seen so far
    bool measuring_ = false;
    Nanoseconds syncEnd_ = 0;
    AimPoint aim_{};
    Nanoseconds crossing_ = kNever;
    std::optional<uint32_t> count_;
    std::array<uint8_t, kBytesPerGun> shift_{};
    int bitsShifted_ = 0;
    Claim ports_;
    Claim timed_;
};

}  // namespace machine
