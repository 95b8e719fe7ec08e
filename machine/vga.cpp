/*
 * Models the card by calculation instead of ticking: the beam's position is worked out from
 * virtual time on request, and pixels are built from video memory when a caller wants them. Port
 * accesses go through Read and Write, which keep the register arrays, their index registers and
 * the DAC's component steps. At each retrace OnRetrace saves the finished frame's scan settings
 * and DAC, then latches the start address for the next frame. LastFrame later turns that saved
 * state into pixels, while ComposeNow works from the present registers and ShownPixel from the
 * latched start.
 */
#include "machine/vga.h"

#include <cstring>

#include "machine/machine.h"

namespace machine {

namespace {

// 800 x 449 = 359200 dots, held in 64 bits because the timing code multiplies it by nanoseconds.
constexpr int64_t kDotsPerFrame = int64_t(Vga::kDotsPerLine) * Vga::kLinesPerFrame;
// The frame timer's retrace times are where the beam reaches the retrace start line.
constexpr int64_t kRetraceStartDot = int64_t(Vga::kRetraceStartLine) * Vga::kDotsPerLine;

constexpr uint8_t kCrtcProtect = 0x80;      // CRTC 11h bit 7: registers 0-7 are read-only
constexpr uint8_t kCrtcLineCompare8 = 0x10;  // ... except this bit of register 07h
constexpr uint8_t kCrtcRetraceAccess = 0x80;  // CRTC 03h bit 7: 10h/11h read as retrace

constexpr uint8_t kStatusDisplayOff = 0x01;
constexpr uint8_t kStatusRetrace = 0x08;

}  // namespace

Rgb8 VgaFrame::Colour(int x, int y) const {
    const uint8_t* entry = &dac[Index(x, y) * 3];
    return {WidenDacValue(entry[0]), WidenDacValue(entry[1]), WidenDacValue(entry[2])};
}

// Widens the 768 DAC bytes once, so each of the 64000 pixels is a plain three-byte copy. Widening
// maps 63 to 252 | 3 = 255, so full intensity stays full.
void VgaFrame::ToRgb24(uint8_t* out) const {
    std::array<uint8_t, 256 * 3> wide;
    for (size_t i = 0; i < wide.size(); ++i) wide[i] = WidenDacValue(dac[i]);
    for (uint8_t index : pixels) {
        std::memcpy(out, &wide[index * 3], 3);
        out += 3;
    }
}

bool BeamPosition::Visible() const {
    return line < Vga::kVisibleLines && dot < Vga::kVisibleDots;
}

// The machine receives `this` for ports, retraces and timed events, so the card must stay at its
// address for as long as the machine may call it.
Vga::Vga(Machine& machine)
    : machine_(machine), retraceEnd_(NextBeamTime(kRetraceEndLine, 0, machine.Now())) {
    machine.ClaimPorts(0x3C0, 0x3CF, this);
    machine.ClaimPorts(0x3D4, 0x3D5, this);
    machine.ClaimPorts(0x3DA, 0x3DA, this);
    machine.AddRetraceListener([this] { OnRetrace(); });
    machine.AddTimedDevice(this);
}

// The search restarts one nanosecond after the old end: NextBeamTime may return `notBefore`
// itself, and the loop would then never finish. It repeats when `now` has passed several frames.
void Vga::AdvanceTo(Nanoseconds now) {
    // Nothing to do but note it: a program waiting for the end of the retrace sees it here.
    while (retraceEnd_ <= now) retraceEnd_ = NextBeamTime(kRetraceEndLine, 0, retraceEnd_ + 1);
}

// --- Timing ----------------------------------------------------------------------------------

BeamPosition Vga::BeamAt(Nanoseconds t) {
    int64_t phase = t % Machine::kRetracePeriod;
    int64_t dotsIntoFrame = phase * kDotsPerFrame / Machine::kRetracePeriod;
    int64_t dot = (kRetraceStartDot + dotsIntoFrame) % kDotsPerFrame;
    return {int(dot / kDotsPerLine), int(dot % kDotsPerLine)};
}

Nanoseconds Vga::NextBeamTime(int line, int dot, Nanoseconds notBefore) {
    int64_t target = int64_t(line) * kDotsPerLine + dot;
    int64_t dotsIntoFrame = ((target - kRetraceStartDot) % kDotsPerFrame + kDotsPerFrame) %
                            kDotsPerFrame;
    // Rounded up, so that the beam has reached the dot at the time given.
    Nanoseconds intoFrame =
        (dotsIntoFrame * Machine::kRetracePeriod + kDotsPerFrame - 1) / kDotsPerFrame;
    // Counts from the start of the period holding `notBefore`; if the beam has already passed the
    // dot in that period, the answer is one period later.
    Nanoseconds at = notBefore - notBefore % Machine::kRetracePeriod + intoFrame;
    return at < notBefore ? at + Machine::kRetracePeriod : at;
}

uint8_t Vga::ReadInputStatus() {
    attributeExpectsData_ = false;
    BeamPosition beam = BeamAt(machine_.Now());
    uint8_t status = 0;
    if (!beam.Visible()) status |= kStatusDisplayOff;
    if (beam.line >= kRetraceStartLine && beam.line < kRetraceEndLine) status |= kStatusRetrace;
    return status;
}

// --- Scan-out --------------------------------------------------------------------------------

bool Vga::Shows256Colours() const {
    // Graphics controller 05h bit 6 (256-colour shift) with the sequencer's chain-4 (04h bit 3).
    return (graphics_[0x05] & 0x40) && (sequencer_[0x04] & 0x08);
}

// Copies the register values, so a picture composed later is not altered by register writes made
// in between.
Vga::Scan Vga::ScanFrom(uint16_t startAddress) const {
    return {startAddress, RowPitch(), dacMask_, Shows256Colours()};
}

// The pixels only; the DAC is the caller's.
void Vga::Compose(VgaFrame& frame, const Scan& scan) const {
    if (!scan.shows256Colours) {
        frame.pixels.fill(0);  // a text mode: no picture of the 256-colour kind
        return;
    }
    const uint8_t* vram = machine_.mem().Host(uint32_t(kVideoSeg) << 4);
    // The start address counts groups of four bytes: 80 means byte 320, one row down at a pitch of
    // 320.
    uint32_t rowStart = uint32_t(scan.startAddress) * 4;
    for (int y = 0; y < VgaFrame::kHeight; ++y) {
        uint8_t* row = &frame.pixels[y * VgaFrame::kWidth];
        uint32_t at = rowStart & (kVideoMemoryBytes - 1);
        // The fast copy needs an unmasked row that does not cross the end of memory. A row at
        // FF00h would end at 65600, past 65536, so it goes pixel by pixel.
        if (scan.dacMask == 0xFF && at + VgaFrame::kWidth <= kVideoMemoryBytes) {
            std::memcpy(row, vram + at, VgaFrame::kWidth);
        } else {
            // The CRTC's address counter wraps within the 64 KB of the mode.
            for (int x = 0; x < VgaFrame::kWidth; ++x)
                row[x] = vram[(at + x) & (kVideoMemoryBytes - 1)] & scan.dacMask;
        }
        rowStart += scan.rowPitch;
    }
}

VgaFrame Vga::ComposeNow() const {
    VgaFrame frame;
    // Compose fills in pixels only, so the DAC is copied here. The start address is the one in the
    // registers now, even if no retrace has latched it yet.
    frame.dac = dac_;
    Compose(frame, ScanFrom(StartAddress()));
    return frame;
}

const VgaFrame& Vga::LastFrame() const {
    // Before the first retrace lastPixelsComposed_ is true, so the caller gets a frame of zeros.
    // The returned reference stays the same object, and a call after a later retrace overwrites
    // it.
    if (!lastFrame_) lastFrame_ = std::make_unique<VgaFrame>();
    if (!lastPixelsComposed_) {
        lastFrame_->dac = lastDac_;
        Compose(*lastFrame_, lastScan_);
        lastPixelsComposed_ = true;
    }
    return *lastFrame_;
}

uint8_t Vga::ShownPixel(int x, int y) const {
    if (!Shows256Colours()) return 0;
    // With a latched start of 80 and a pitch of 320, pixel (5, 1) is byte 320 + 320 + 5 = 645. The
    // pitch and mask are the present ones.
    uint32_t at = uint32_t(latchedStart_) * 4 + uint32_t(y) * RowPitch() + uint32_t(x);
    return machine_.mem().Read8((uint32_t(kVideoSeg) << 4) + (at & (kVideoMemoryBytes - 1))) &
           dacMask_;
}

void Vga::OnRetrace() {
    // Must come before latchedStart_ changes below, or the finished frame would be given the next
    // frame's start address.
    lastScan_ = ScanFrom(latchedStart_);
    lastDac_ = dac_;
    lastPixelsComposed_ = false;
    // The CRTC takes a new start address at the retrace; the next frame begins there.
    latchedStart_ = StartAddress();
}

// --- Registers -------------------------------------------------------------------------------

void Vga::LoadRegisters(const VgaModeRegisters& registers) {
    // Stores the arrays directly, bypassing WriteCrtc, so a set protect bit in CRTC 11h cannot
    // block a mode set. The DAC entries and index registers keep their values.
    misc_ = registers.misc;
    sequencer_ = registers.sequencer;
    crtc_ = registers.crtc;
    graphics_ = registers.graphics;
    attribute_ = registers.attribute;
    dacMask_ = 0xFF;
}

void Vga::SetDacEntry(uint8_t index, Rgb8 sixBit) {
    dac_[index * 3] = sixBit.r & 0x3F;
    dac_[index * 3 + 1] = sixBit.g & 0x3F;
    dac_[index * 3 + 2] = sixBit.b & 0x3F;
}

// The components come back as stored, 0..63; VgaFrame::Colour is what widens them.
Rgb8 Vga::DacEntry(uint8_t index) const {
    return {dac_[index * 3], dac_[index * 3 + 1], dac_[index * 3 + 2]};
}

void Vga::WriteCrtc(uint8_t value) {
    if (crtcIndex_ >= crtc_.size()) return;
    // Register 11h lies outside the protected range, so a program can clear bit 7 there and unlock
    // the rest. While locked, writing 00h over 1Fh in register 07h leaves 0Fh.
    if (crtcIndex_ <= 0x07 && (crtc_[0x11] & kCrtcProtect)) {
        if (crtcIndex_ == 0x07)
            crtc_[0x07] = uint8_t((crtc_[0x07] & ~kCrtcLineCompare8) | (value & kCrtcLineCompare8));
        return;
    }
    crtc_[crtcIndex_] = value;
}

void Vga::WriteAttribute(uint8_t value) {
    if (!attributeExpectsData_) {
        attributeIndex_ = value & 0x3F;  // bit 5 (palette address source) kept with the index
    } else if ((attributeIndex_ & 0x1F) < attribute_.size()) {
        attribute_[attributeIndex_ & 0x1F] = value;
    }
    // Flips even when the index had no register, so index and data writes stay in step.
    attributeExpectsData_ = !attributeExpectsData_;
}

void Vga::WriteDacData(uint8_t value) {
    // Components wait here until blue arrives, so a half-written colour never reaches the DAC. A
    // write to 3C8h restarts at red.
    dacPending_[dacWriteStep_] = value & 0x3F;
    if (++dacWriteStep_ < 3) return;
    dacWriteStep_ = 0;
    SetDacEntry(dacWriteIndex_, {dacPending_[0], dacPending_[1], dacPending_[2]});
    ++dacWriteIndex_;  // wraps from 255 to 0
}

// Steps through red, green and blue and then on to the next entry, so a run of reads returns the
// whole table without setting the index again.
uint8_t Vga::ReadDacData() {
    uint8_t value = dac_[dacReadIndex_ * 3 + dacReadStep_];
    if (++dacReadStep_ == 3) {
        dacReadStep_ = 0;
        ++dacReadIndex_;
    }
    return value;
}

// Two reads change state: 3C9h advances the DAC position and 3DAh resets the attribute flip-flop.
// Index registers accept values beyond their arrays, so the bounds are checked at each data
// access.
uint8_t Vga::Read(uint16_t port) {
    switch (port) {
        case 0x3C0: return attributeIndex_;
        case 0x3C1:
            return (attributeIndex_ & 0x1F) < attribute_.size() ? attribute_[attributeIndex_ & 0x1F]
                                                                : 0xFF;
        case 0x3C4: return sequencerIndex_;
        case 0x3C5: return sequencerIndex_ < sequencer_.size() ? sequencer_[sequencerIndex_] : 0xFF;
        case 0x3C6: return dacMask_;
        case 0x3C7: return dacReading_ ? 0x03 : 0x00;  // DAC state
        case 0x3C8: return dacWriteIndex_;
        case 0x3C9: return ReadDacData();
        case 0x3CC: return misc_;
        case 0x3CE: return graphicsIndex_;
        case 0x3CF: return graphicsIndex_ < graphics_.size() ? graphics_[graphicsIndex_] : 0xFF;
        case 0x3D4: return crtcIndex_;
        case 0x3D5:
            if (crtcIndex_ >= crtc_.size()) return 0xFF;
            // Without the access bit, 10h and 11h are the (absent) light pen's registers.
            if ((crtcIndex_ == 0x10 || crtcIndex_ == 0x11) && !(crtc_[0x03] & kCrtcRetraceAccess))
                return 0x00;
            return crtc_[crtcIndex_];
        case 0x3DA: return ReadInputStatus();
        default: return 0xFF;
    }
}

void Vga::Write(uint16_t port, uint8_t value) {
    switch (port) {
        case 0x3C0: WriteAttribute(value); break;
        case 0x3C2: misc_ = value; break;
        case 0x3C4: sequencerIndex_ = value; break;
        case 0x3C5:
            if (sequencerIndex_ < sequencer_.size()) sequencer_[sequencerIndex_] = value;
            break;
        case 0x3C6: dacMask_ = value; break;
        // Reading and writing the DAC have separate indexes and steps, so setting one leaves the
        // other's position alone; only dacReading_ is shared.
        case 0x3C7:
            dacReadIndex_ = value;
            dacReadStep_ = 0;
            dacReading_ = true;
            break;
        case 0x3C8:
            dacWriteIndex_ = value;
            dacWriteStep_ = 0;
            dacReading_ = false;
            break;
        case 0x3C9: WriteDacData(value); break;
        case 0x3CE: graphicsIndex_ = value; break;
        case 0x3CF:
            if (graphicsIndex_ < graphics_.size()) graphics_[graphicsIndex_] = value;
            break;
        case 0x3D4: crtcIndex_ = value; break;
        case 0x3D5: WriteCrtc(value); break;
        default: break;  // 3DAh: feature control, nothing attached
    }
}

}  // namespace machine
