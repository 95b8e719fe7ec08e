#include "machine/hardware/gun_sensor.h"

#include "machine/machine.h"

namespace machine {

namespace {

// A photodiode answers to a spot brighter than about a quarter of full white (the sum of the
// three 6-bit DAC values out of 189).
constexpr int kLightThreshold = 48;

}  // namespace

std::optional<AimPoint> GunAim(Machine& machine) {
    const HostInput& input = machine.input();
    if (!input.GunAimOnScreen() || !machine.vga()) return std::nullopt;
    if (input.x < 0 || input.x >= VgaFrame::kWidth || input.y < 0 || input.y >= VgaFrame::kHeight)
        return std::nullopt;
    return AimPoint{input.x, input.y};
}

Nanoseconds BeamCrossing(const FrameTiming& timing, AimPoint aim, Nanoseconds notBefore) {
    // A sensor sees the spot's middle: the second of the pixel's two dots.
    return timing.NextBeamTime(aim.y * 2, aim.x * 2 + 1, notBefore);
}

bool SensorSeesLight(Machine& machine, AimPoint aim) {
    std::optional<AimPoint> now = GunAim(machine);
    if (!now || now->x != aim.x || now->y != aim.y) return false;
    Vga& vga = *machine.vga();
    Rgb8 colour = vga.DacEntry(vga.ShownPixel(aim.x, aim.y));
    return colour.r + colour.g + colour.b >= kLightThreshold;
}

}  // namespace machine
