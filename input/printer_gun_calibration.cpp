#include "input/printer_gun_calibration.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "draw/palette_registers.h"
#include "draw/screen.h"
#include "draw/text.h"
#include "input/printer_gun.h"
#include "machine/libc/c_heap.h"
#include "machine/pc.h"

void (*gunMarkerShown)(int16_t x, int16_t y) = nullptr;

namespace {

constexpr int16_t kMarkerLength = 16;
constexpr int16_t kMarkerMaxX = 303;
constexpr int16_t kMarkerMaxY = 198;
constexpr int16_t kTextColour = 15;
constexpr double kScanLinesBetweenMarkers = 396.0;
// A count below the bottom-right corner's plus this was read after the count wrapped.
constexpr double kWrapMargin = 100.0;

// What the formulas of GunCalibrate give for counts of 1 to kGunCountWrap. A wrapped scan
// width adds one turn of the counter to a difference of up to one turn.
struct ConstantLimits {
    double GunConstants::*constant;
    double lowest, highest;
};
const ConstantLimits kCalibratedLimits[] = {
    {&GunConstants::delay_for_first, -kGunCountWrap, -1.0},
    {&GunConstants::wrap_val, 0.0, kGunCountWrap + kWrapMargin},
    {&GunConstants::scan_width, 1.0 / kScanLinesBetweenMarkers,
     2.0 * kGunCountWrap / kScanLinesBetweenMarkers},
};
// GUN.CFG keeps six decimals.
constexpr double kWrittenRounding = 1e-6;

// Prints at a text cell of the graphics screen, as the BIOS console would.
void PrintAt(int column, int row, const char* text) {
    DrawText(int16_t(column * 8), int16_t(row * 8), kTextColour, text, 0, kScreenSegment);
}

void DrawMarker(int16_t x, int16_t y, uint8_t colour) {
    if (x > kMarkerMaxX) x = kMarkerMaxX;
    if (y > kMarkerMaxY) y = kMarkerMaxY;
    uint8_t* screen = machine::HostPtr(machine::FarPtr{kScreenSegment, 0});
    for (int i = 0; i < kMarkerLength; ++i) screen[y * kScreenWidth + x + i] = colour;
    if (colour && gunMarkerShown) gunMarkerShown(x, y);
}

// The mean count of gun g at a marker, or -1 when the box stops answering.
double MeanCountAt(int16_t x, int16_t y, uint8_t colour, int16_t samples, int16_t g,
                   uint32_t* list) {
    DrawMarker(x, y, colour);
    uint64_t sum = 0;
    for (int i = 0; i < samples; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%3d", i);
        PrintAt(20, 12, number);
        uint32_t count = 0;
        while (count == 0) {
            uint8_t b[kGunBytes];
            GunRead(0, b);
            if (b[g * 5] != kGunIdentification) return -1;
            count = GunCountOf(b + g * 5);
        }
        list[i] = count;
        sum += count;
    }
    DrawMarker(x, y, 0);
    return double(sum / uint64_t(samples)) + double(sum % uint64_t(samples)) / samples;
}

}  // namespace

int16_t GunCalibrate(uint8_t colour, int16_t samples, int16_t g) {
    uint32_t bytes = uint32_t(sizeof(uint32_t) * size_t(samples));
    auto* list = static_cast<uint32_t*>(machine::Malloc(bytes));
    if (!list) {
        std::printf("Unable to allocate statlist\n");
        std::exit(1);
    }
    double a = MeanCountAt(0, 0, colour, samples, g, list);
    double b = a < 0 ? -1 : MeanCountAt(0, kMarkerMaxY, colour, samples, g, list);
    double c = b < 0 ? -1 : MeanCountAt(kMarkerMaxX, kMarkerMaxY, colour, samples, g, list);
    machine::Free(list);
    if (c < 0) return -1;

    GunConstants& k = gunConstants[g];
    k.delay_for_first = -a;
    k.wrap_val = a > c ? c + kWrapMargin : 0;
    k.scan_width = k.wrap_val > b ? b - a + kGunCountWrap : b - a;
    k.scan_width = k.scan_width / kScanLinesBetweenMarkers;
    k.x_scale = 400.0 / k.scan_width;
    return 0;
}

bool GunConstantsCalibrated(const GunConstants& k) {
    for (const ConstantLimits& limits : kCalibratedLimits) {
        double value = k.*limits.constant;
        // Written as a comparison that fails for a value that is not a number.
        if (!(value >= limits.lowest - kWrittenRounding &&
              value <= limits.highest + kWrittenRounding))
            return false;
    }
    return true;
}

int16_t GunCalibrateAll() {
    static const char* const kGunTitles[2] = {"GUN 1", "GUN 2"};
    for (int16_t g = 0; g < 2; ++g) {
        if (!(gunsPresent & (1 << g))) continue;
        PrintAt(16, 8, kGunTitles[g]);
        if (GunCalibrate(flashColour, 10, g) < 0) return -1;
    }
    PrintAt(16, 8, "     ");
    return 0;
}
