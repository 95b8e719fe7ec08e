#include "movie/palette.h"

#include <algorithm>
#include <cstring>

#include "machine/bios/bios.h"
#include "machine/pc.h"

using namespace machine;

uint8_t Palette[768];

namespace {

constexpr uint16_t kEntries = 256;
constexpr uint16_t kPixelMask = 0x3C6;
constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;
constexpr uint16_t kInputStatusFromCrtc = 6;  // 3DAh beside a colour CRTC at 3D4h
constexpr uint8_t kVerticalRetrace = 0x08;
// An adapter without a retrace bit would hold a wait forever; a VGA frame is over long
// before this many polls.
constexpr uint32_t kRetracePolls = 40000;
constexpr int kFadeSteps = 16;

struct PaletteRange {
    uint16_t first;
    uint16_t count;
};

// The entries of the last palette chunk priming met, shown when it ends; count 0 for none.
PaletteRange primedRange{};

// Waits for the start of a vertical retrace and leaves interrupts disabled from then on.
void WaitForRetraceStart() {
    uint16_t status = uint16_t(PeekW(FarPtr{kBiosDataSeg, bda::kCrtcBase}) + kInputStatusFromCrtc);
    Sti();
    for (uint32_t polls = 0; polls < kRetracePolls && (Inp(status) & kVerticalRetrace); ++polls) {
    }
    for (uint32_t polls = 0; polls < kRetracePolls; ++polls) {
        Cli();
        if (Inp(status) & kVerticalRetrace) return;
        Sti();
    }
    Cli();
}

// The entries a partial palette chunk names, kept inside the 256 entries and the chunk.
bool PartialRange(const uint8_t* data, uint32_t length, PaletteRange* range) {
    if (length < 4) return false;
    uint16_t first = uint16_t(data[0] | data[1] << 8);
    uint16_t count = uint16_t(data[2] | data[3] << 8);
    if (first >= kEntries) return false;
    uint32_t fits = std::min<uint32_t>(kEntries - first, (length - 4) / 3);
    *range = PaletteRange{first, uint16_t(std::min<uint32_t>(count, fits))};
    return true;
}

void StoreColours(const PaletteRange& range, const uint8_t* colours) {
    std::memcpy(Palette + 3 * range.first, colours, 3u * range.count);
}

void LoadRange(const PaletteRange& range) {
    LoadDac(Palette + 3 * range.first, range.first, range.count);
}

}  // namespace

void LoadDac(const uint8_t* source, uint16_t first, uint16_t count) {
    if (count == 0) return;
    uint16_t flags = SaveFlags();
    WaitForRetraceStart();
    Outp(kPixelMask, 0xFF);
    Outp(kDacWriteIndex, uint8_t(first));
    // Each bus access takes an ISA cycle: that is the DAC's settling delay.
    for (uint32_t i = 0; i < 3u * count; ++i) Outp(kDacData, source[i]);
    RestoreFlags(flags);
}

void FadeIn(uint16_t first, uint16_t count) {
    if (first >= kEntries) return;
    count = std::min<uint16_t>(count, uint16_t(kEntries - first));
    uint8_t step[768];
    const uint8_t* target = Palette + 3 * first;
    for (int s = 1; s < kFadeSteps; ++s) {
        for (uint32_t i = 0; i < 3u * count; ++i) step[i] = uint8_t(s * target[i] / kFadeSteps);
        LoadDac(step, first, count);
    }
    LoadDac(target, first, count);
}

void ClearPalette() { std::memset(Palette, 0, sizeof Palette); }

void ApplyPalette(uint16_t type, const uint8_t* data, uint32_t length) {
    if (type == kFullPaletteChunk) {
        if (length < sizeof Palette) return;  // a short full palette is no palette
        std::memcpy(Palette, data, sizeof Palette);
        LoadDac(Palette, 0, kEntries);
        return;
    }
    PaletteRange range;
    if (!PartialRange(data, length, &range)) return;
    StoreColours(range, data + 4);
    LoadRange(range);
}

void BeginPrimingPalette() { primedRange = PaletteRange{}; }

void ApplyPrimingPalette(uint16_t type, const uint8_t* data, uint32_t length, bool fade) {
    if (type == kFullPaletteChunk) {
        if (length < sizeof Palette) return;
        LoadDac(Palette, 0, kEntries);
        std::memcpy(Palette, data, sizeof Palette);
        // Its colours must reach the screen with the first frame like a partial palette's,
        // or a film that starts with a full palette would play in the colours before it.
        primedRange = PaletteRange{0, kEntries};
        return;
    }
    PaletteRange range;
    if (!PartialRange(data, length, &range)) return;
    if (fade) {
        std::memset(Palette + 3 * range.first, 0, 3u * range.count);
        LoadRange(range);
    }
    StoreColours(range, data + 4);
    primedRange = range;
}

void FinishPrimingPalette(bool fade) {
    if (fade)
        FadeIn(primedRange.first, primedRange.count);
    else
        LoadRange(primedRange);
}
