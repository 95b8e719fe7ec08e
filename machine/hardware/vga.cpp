/*
 * Keeps the card's registers and turns video memory into a 320 x 200 picture on demand. Read and
 * Write sort a port into the register block, the CRTC pair or the input status. At each retrace
 * OnRetrace notes the start address, pitch, mask and DAC of the frame just ended, and LastFrame
 * composes the pixels from that note when first asked. The start address for the next frame is
 * latched at the same moment, so a change made in mid-frame shows only from the following one.
 */
#include "machine/hardware/vga.h"

#include <cstring>

#include "machine/machine.h"

namespace machine {

namespace {

// Offsets of the registers from the first port.
constexpr uint16_t kAttribute = 0x0;  // index and data by turns; data is read at 1
constexpr uint16_t kAttributeRead = 0x1;
constexpr uint16_t kMiscWrite = 0x2;
constexpr uint16_t kSequencerIndex = 0x4;
constexpr uint16_t kSequencerData = 0x5;
constexpr uint16_t kDacMask = 0x6;
constexpr uint16_t kDacReadIndex = 0x7;  // read: the DAC state
constexpr uint16_t kDacWriteIndex = 0x8;
constexpr uint16_t kDacData = 0x9;
constexpr uint16_t kMiscRead = 0xC;
constexpr uint16_t kGraphicsIndex = 0xE;
constexpr uint16_t kGraphicsData = 0xF;

constexpr uint8_t kCrtcProtect = 0x80;      // CRTC 11h bit 7: registers 0-7 are read-only
constexpr uint8_t kCrtcLineCompare8 = 0x10;  // ... except this bit of register 07h
constexpr uint8_t kCrtcRetraceAccess = 0x80;  // CRTC 03h bit 7: 10h/11h read as retrace

constexpr uint8_t kStatusDisplayOff = 0x01;
constexpr uint8_t kStatusRetrace = 0x08;

}  // namespace

Vga::Vga(Machine& machine, const VgaWiring& wiring)
    : machine_(machine),
      wiring_(wiring),
      timing_(machine.frameTiming()),
      retraceEnd_(timing_.NextBeamTime(timing_.retraceEndLine, 0, machine.Now())) {
    claims_.push_back(machine.ClaimPorts(wiring.registers, this));
    claims_.push_back(machine.ClaimPorts(wiring.crtc, this));
    claims_.push_back(machine.ClaimPorts({wiring.inputStatus, wiring.inputStatus}, this));
    claims_.push_back(machine.AddRetraceListener([this] { OnRetrace(); }));
    claims_.push_back(machine.AddTimedDevice(this));
}

// The + 1 searches from just past the end already reached, so the loop goes on frame by frame
// until the next end lies after now.
void Vga::AdvanceTo(Nanoseconds now) {
    // Nothing to do but note it: a program waiting for the end of the retrace sees it here.
    while (retraceEnd_ <= now)
        retraceEnd_ = timing_.NextBeamTime(timing_.retraceEndLine, 0, retraceEnd_ + 1);
}

// Reading has a side effect: the next attribute write is taken as an index, whatever came before
// it. The retrace bit covers retraceStartLine up to, but not including, retraceEndLine.
uint8_t Vga::ReadInputStatus() {
    attributeExpectsData_ = false;
    BeamPosition beam = timing_.BeamAt(machine_.Now());
    uint8_t status = 0;
    if (!timing_.Visible(beam)) status |= kStatusDisplayOff;
    if (beam.line >= timing_.retraceStartLine && beam.line < timing_.retraceEndLine)
        status |= kStatusRetrace;
    return status;
}

// --- Scan-out --------------------------------------------------------------------------------

bool Vga::Shows256Colours() const {
    // Graphics controller 05h bit 6 (256-colour shift) with the sequencer's chain-4 (04h bit 3).
    return (graphics_[0x05] & 0x40) && (sequencer_[0x04] & 0x08);
}

// The caller picks the start address: the latched one for a finished frame, the registers' own for
// ComposeNow. The rest is taken as it stands now.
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
    // The start address counts units of 4 bytes: 80 moves the picture by 320 bytes, one row when
    // the pitch is 320.
    uint32_t rowStart = uint32_t(scan.startAddress) * 4;
    for (int y = 0; y < VgaFrame::kHeight; ++y) {
        uint8_t* row = &frame.pixels[y * VgaFrame::kWidth];
        uint32_t at = rowStart & (kVideoMemoryBytes - 1);
        // A row is copied whole only if no index needs masking and it does not cross the end of
        // the 64 KB. A row at FFC0h takes 64 pixels from the end and the other 256 from offset 0.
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
    frame.dac = dac_;
    Compose(frame, ScanFrom(StartAddress()));
    return frame;
}

// Before the first retrace lastPixelsComposed_ is true, so the picture is all zeros. The reference
// is to one reused buffer, which a call after a later retrace overwrites; copy the frame to keep
// it.
const VgaFrame& Vga::LastFrame() const {
    if (!lastFrame_) lastFrame_ = std::make_unique<VgaFrame>();
    if (!lastPixelsComposed_) {
        lastFrame_->dac = lastDac_;
        Compose(*lastFrame_, lastScan_);
        lastPixelsComposed_ = true;
    }
    return *lastFrame_;
}

// Finds one pixel by the same sum as Compose, but from the latched start address with the current
// pitch and mask.
uint8_t Vga::ShownPixel(int x, int y) const {
    if (!Shows256Colours()) return 0;
    uint32_t at = uint32_t(latchedStart_) * 4 + uint32_t(y) * RowPitch() + uint32_t(x);
    return machine_.mem().Read8((uint32_t(kVideoSeg) << 4) + (at & (kVideoMemoryBytes - 1))) &
           dacMask_;
}

void Vga::OnRetrace() {
    // Must come before latchedStart_ changes; otherwise the finished frame would be composed from
    // the next frame's start.
    lastScan_ = ScanFrom(latchedStart_);
    lastDac_ = dac_;
    lastPixelsComposed_ = false;
    // The CRTC takes a new start address at the retrace; the next frame begins there.
    latchedStart_ = StartAddress();
}

// --- Registers -------------------------------------------------------------------------------

void Vga::LoadRegisters(const VgaModeRegisters& registers) {
    // Stored straight into the arrays, so the CRTC's write protection does not hold up a mode set.
    // The DAC and the index registers stay as they are, and latchedStart_ follows at the next
    // retrace.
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

Rgb8 Vga::DacEntry(uint8_t index) const {
    return {dac_[index * 3], dac_[index * 3 + 1], dac_[index * 3 + 2]};
}

// Register 11h is outside the protected range, so a program can clear its bit 7 to open 0 to 7
// again. While they are protected, writing F0h to a 07h that holds 0Fh leaves 1Fh: only bit 4 is
// taken.
void Vga::WriteCrtc(uint8_t value) {
    if (crtcIndex_ >= crtc_.size()) return;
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
    // Flips even when the index is out of range and the data is dropped, so that index and data
    // writes stay in step.
    attributeExpectsData_ = !attributeExpectsData_;
}

// The parts wait in dacPending_ until blue arrives, so no picture shows a half-written colour.
void Vga::WriteDacData(uint8_t value) {
    dacPending_[dacWriteStep_] = value & 0x3F;
    if (++dacWriteStep_ < 3) return;
    dacWriteStep_ = 0;
    SetDacEntry(dacWriteIndex_, {dacPending_[0], dacPending_[1], dacPending_[2]});
    ++dacWriteIndex_;  // wraps from 255 to 0
}

// Uses its own index and step, so reading does not disturb an entry being written. The 8-bit index
// wraps after 255.
uint8_t Vga::ReadDacData() {
    uint8_t value = dac_[dacReadIndex_ * 3 + dacReadStep_];
    if (++dacReadStep_ == 3) {
        dacReadStep_ = 0;
        ++dacReadIndex_;
    }
    return value;
}

uint8_t Vga::ReadCrtc() {
    if (crtcIndex_ >= crtc_.size()) return 0xFF;
    // Without the access bit, 10h and 11h are the (absent) light pen's registers.
    if ((crtcIndex_ == 0x10 || crtcIndex_ == 0x11) && !(crtc_[0x03] & kCrtcRetraceAccess))
        return 0x00;
    return crtc_[crtcIndex_];
}

// The CRTC's first port is tested before its range: Holds covers it too and would give the data in
// place of the index.
uint8_t Vga::Read(uint16_t port) {
    if (wiring_.registers.Holds(port)) return ReadRegister(RegisterOffset(port));
    if (port == wiring_.crtc.first) return crtcIndex_;
    if (wiring_.crtc.Holds(port)) return ReadCrtc();
    if (port == wiring_.inputStatus) return ReadInputStatus();
    return 0xFF;
}

void Vga::Write(uint16_t port, uint8_t value) {
    if (wiring_.registers.Holds(port))
        WriteRegister(RegisterOffset(port), value);
    else if (port == wiring_.crtc.first)
        crtcIndex_ = value;
    else if (wiring_.crtc.Holds(port))
        WriteCrtc(value);
    // The input status port's write is feature control: nothing is attached.
}

uint8_t Vga::ReadRegister(uint16_t offset) {
    switch (offset) {
        case kAttribute: return attributeIndex_;
        case kAttributeRead:
            return (attributeIndex_ & 0x1F) < attribute_.size() ? attribute_[attributeIndex_ & 0x1F]
                                                                : 0xFF;
        case kSequencerIndex: return sequencerIndex_;
        case kSequencerData:
            return sequencerIndex_ < sequencer_.size() ? sequencer_[sequencerIndex_] : 0xFF;
        case kDacMask: return dacMask_;
        // Tells which index was set last: 3 for the read index, 0 for the write index.
        case kDacReadIndex: return dacReading_ ? 0x03 : 0x00;  // DAC state
        case kDacWriteIndex: return dacWriteIndex_;
        case kDacData: return ReadDacData();
        case kMiscRead: return misc_;
        case kGraphicsIndex: return graphicsIndex_;
        case kGraphicsData:
            return graphicsIndex_ < graphics_.size() ? graphics_[graphicsIndex_] : 0xFF;
        default: return 0xFF;
    }
}

void Vga::WriteRegister(uint16_t offset, uint8_t value) {
    switch (offset) {
        case kAttribute: WriteAttribute(value); break;
        case kMiscWrite: misc_ = value; break;
        case kSequencerIndex: sequencerIndex_ = value; break;
        case kSequencerData:
            if (sequencerIndex_ < sequencer_.size()) sequencer_[sequencerIndex_] = value;
            break;
        case kDacMask: dacMask_ = value; break;
        case kDacReadIndex:
            dacReadIndex_ = value;
            dacReadStep_ = 0;
            dacReading_ = true;
            break;
        // Starts again at red, so an entry left without its blue is dropped.
        case kDacWriteIndex:
            dacWriteIndex_ = value;
            dacWriteStep_ = 0;
            dacReading_ = false;
            break;
        case kDacData: WriteDacData(value); break;
        case kGraphicsIndex: graphicsIndex_ = value; break;
        case kGraphicsData:
            if (graphicsIndex_ < graphics_.size()) graphics_[graphicsIndex_] = value;
            break;
        default: break;
    }
}

}  // namespace machine
