// The VGA card: video memory at A000h (plain machine memory), the DAC, the input status
// register, the CRTC, the sequencer, the graphics and attribute controllers, and the picture
// the CRTC shows in each frame, composed when someone looks at it. Frame timing is the
// machine's (that of the 320 x 200 x 256 mode); the retrace's start (the machine's frame
// timer) and its end are device events.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "machine/claim.h"
#include "machine/hardware/frame_timing.h"
#include "machine/port_device.h"
#include "machine/types.h"
#include "machine/wiring.h"

namespace machine {

class Machine;

// The DAC holds 6-bit values; the host shows them as 8 bits.
constexpr uint8_t WidenDacValue(uint8_t v) { return uint8_t((v << 2) | (v >> 4)); }

struct Rgb8 {
    uint8_t r, g, b;
    friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

// One scanned-out picture: DAC indexes (after the pixel mask) and the DAC as it was.
struct VgaFrame {
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 200;
    std::array<uint8_t, kWidth * kHeight> pixels{};
    std::array<uint8_t, 256 * 3> dac{};  // red, green, blue per entry, 0..63

    uint8_t Index(int x, int y) const { return pixels[y * kWidth + x]; }
    Rgb8 Colour(int x, int y) const;
    // kWidth * kHeight * 3 bytes of 8-bit red, green, blue, row by row.
    void ToRgb24(uint8_t* out) const;
};

// The registers a BIOS mode set loads.
struct VgaModeRegisters {
    uint8_t misc;
    std::array<uint8_t, 5> sequencer;
    std::array<uint8_t, 25> crtc;
    std::array<uint8_t, 9> graphics;
    std::array<uint8_t, 21> attribute;
};

class Vga final : public PortDevice, public TimedDevice {
public:
    static constexpr uint32_t kVideoMemoryBytes = 0x10000;

    Vga(Machine& machine, const VgaWiring& wiring);
    Vga(const Vga&) = delete;
    Vga& operator=(const Vga&) = delete;
    uint8_t Read(uint16_t port) override;               // registers, CRTC, input status
    void Write(uint16_t port, uint8_t value) override;  // registers, CRTC, feature control
    bool IsPollRead(uint16_t port) const override { return port == wiring_.inputStatus; }
    bool WritesMoveEvents() const override { return false; }  // the timing is the mode's
    Nanoseconds NextEvent() const override { return retraceEnd_; }
    void AdvanceTo(Nanoseconds now) override;  // the retrace ends

    // The picture of the frame that ended at the last retrace: what the CRTC showed (start
    // address latched at the retrace before, offset register and DAC as they stood at the
    // retrace), from video memory as it is when first asked for after that retrace (the host
    // asks at the retrace itself). Nobody asking costs nothing.
    const VgaFrame& LastFrame() const;
    // The picture the CRTC's registers show now, composed at once.
    VgaFrame ComposeNow() const;
    // The DAC index the beam shows at pixel (x, y) in the frame being scanned.
    uint8_t ShownPixel(int x, int y) const;

    // For the BIOS: a mode set's registers, and the DAC.
    void LoadRegisters(const VgaModeRegisters& registers);
    void SetDacEntry(uint8_t index, Rgb8 sixBit);
    Rgb8 DacEntry(uint8_t index) const;
    void SetDacMask(uint8_t mask) { dacMask_ = mask; }
    uint8_t Crtc(uint8_t index) const { return index < crtc_.size() ? crtc_[index] : 0xFF; }
    uint16_t StartAddress() const { return uint16_t((crtc_[0x0C] << 8) | crtc_[0x0D]); }
    uint16_t CrtcPort() const { return wiring_.crtc.first; }  // its index port

private:
    // What the CRTC scans a frame with.
    struct Scan {
        uint16_t startAddress;
        uint32_t rowPitch;
        uint8_t dacMask;
        bool shows256Colours;
    };
    // Bytes of video memory a row advances by: the offset register counts 8-byte units in
    // the 256-colour mode's doubleword addressing.
    uint32_t RowPitch() const { return uint32_t(crtc_[0x13]) * 8; }
    bool Shows256Colours() const;
    Scan ScanFrom(uint16_t startAddress) const;
    void Compose(VgaFrame& frame, const Scan& scan) const;
    void OnRetrace();
    uint8_t ReadInputStatus();
    uint16_t RegisterOffset(uint16_t port) const {
        return uint16_t(port - wiring_.registers.first);
    }
    uint8_t ReadRegister(uint16_t offset);
    void WriteRegister(uint16_t offset, uint8_t value);
    uint8_t ReadCrtc();
    void WriteCrtc(uint8_t value);
    void WriteAttribute(uint8_t value);
    void WriteDacData(uint8_t value);
    uint8_t ReadDacData();

    Machine& machine_;
    VgaWiring wiring_;
    const FrameTiming& timing_;
    uint8_t misc_ = 0;
    std::array<uint8_t, 5> sequencer_{};
    std::array<uint8_t, 25> crtc_{};
    std::array<uint8_t, 9> graphics_{};
    std::array<uint8_t, 21> attribute_{};
    uint8_t sequencerIndex_ = 0, crtcIndex_ = 0, graphicsIndex_ = 0, attributeIndex_ = 0;
    bool attributeExpectsData_ = false;  // the 3C0h flip-flop; reading 3DAh resets it

    std::array<uint8_t, 256 * 3> dac_{};
    uint8_t dacMask_ = 0xFF;
    uint8_t dacWriteIndex_ = 0, dacReadIndex_ = 0;
    uint8_t dacWriteStep_ = 0, dacReadStep_ = 0;  // 0 red, 1 green, 2 blue
    std::array<uint8_t, 3> dacPending_{};          // an entry is stored after its blue
    bool dacReading_ = false;

    uint16_t latchedStart_ = 0;  // taken from CRTC 0Ch/0Dh at each retrace
    Nanoseconds retraceEnd_;
    // The frame that ended at the last retrace: its DAC at once, its pixels when asked for.
    Scan lastScan_{};
    std::array<uint8_t, 256 * 3> lastDac_{};
    // Made when first asked for: a machine nobody watches (a fuzz target's, one an input)
    // never holds a picture.
    mutable std::unique_ptr<VgaFrame> lastFrame_;
    mutable bool lastPixelsComposed_ = true;
    std::vector<Claim> claims_;
};

}  // namespace machine
