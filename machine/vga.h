// The VGA card: video memory at A000h (plain machine memory), the DAC, the input status
// register, the CRTC, the sequencer, the graphics and attribute controllers, and the picture
// the CRTC shows in each frame, composed when someone looks at it. Frame timing is that of
// the 320 x 200 x 256 mode: 25.175 MHz dot clock, 800 dots x 449 lines, retrace at 70 Hz.
// The retrace's start (the machine's frame timer) and its end are device events.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "machine/port_device.h"
#include "machine/types.h"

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

// Where the beam is in the frame: line 0 and dot 0 are the first displayed.
struct BeamPosition {
    int line;  // 0..448
    int dot;   // 0..799
    bool Visible() const;
    int PixelX() const { return dot / 2; }   // each pixel of the 320 mode is 2 dots
    int PixelY() const { return line / 2; }  // each row of the 200 mode is 2 lines
    friend bool operator==(const BeamPosition&, const BeamPosition&) = default;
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
    static constexpr int kDotsPerLine = 800;   // CRTC 00h: 5Fh + 5 characters of 8 dots
    static constexpr int kLinesPerFrame = 449;  // CRTC 06h/07h: 1BFh + 2
    static constexpr int kVisibleDots = 640;    // CRTC 01h: 4Fh + 1 characters
    static constexpr int kVisibleLines = 400;   // CRTC 12h/07h: 18Fh + 1
    static constexpr int kRetraceStartLine = 412;  // CRTC 10h/07h: 19Ch
    static constexpr int kRetraceEndLine = 414;    // CRTC 11h: ends at line ...Eh
    static constexpr uint32_t kVideoMemoryBytes = 0x10000;

    explicit Vga(Machine& machine);
    uint8_t Read(uint16_t port) override;               // 3C0h-3CFh, 3D4h, 3D5h, 3DAh
    void Write(uint16_t port, uint8_t value) override;  // 3C0h-3CFh, 3D4h, 3D5h, 3DAh
    bool IsPollRead(uint16_t port) const override { return port == 0x3DA; }
    bool WritesMoveEvents() const override { return false; }  // the timing is the mode's
    Nanoseconds NextEvent() const override { return retraceEnd_; }
    void AdvanceTo(Nanoseconds now) override;  // the retrace ends

    // The beam at virtual time t. A retrace starts at every multiple of the retrace period.
    static BeamPosition BeamAt(Nanoseconds t);
    // The first time, not before `notBefore`, at which the beam is at the given line and dot.
    static Nanoseconds NextBeamTime(int line, int dot, Nanoseconds notBefore);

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
    void WriteCrtc(uint8_t value);
    void WriteAttribute(uint8_t value);
    void WriteDacData(uint8_t value);
    uint8_t ReadDacData();

    Machine& machine_;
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
};

}  // namespace machine
