// What a light gun's sensor sees: the beam passing the aimed pixel, bright enough as the DAC
// shows it. Shared by the printer-port gun box and the light-gun board.
#pragma once
#include <optional>

#include "machine/hardware/frame_timing.h"
#include "machine/hardware/vga.h"
#include "machine/types.h"

namespace machine {

class Machine;

struct AimPoint {
    int x, y;  // screen pixels of the 320 x 200 mode
};

// The aim the host senses now, or none when it points off the screen or there is no VGA.
std::optional<AimPoint> GunAim(Machine& machine);

// The first time, not before `notBefore`, at which the beam passes the middle of the pixel on
// its first scan line.
Nanoseconds BeamCrossing(const FrameTiming& timing, AimPoint aim, Nanoseconds notBefore);

// Whether the sensor, still aimed on the screen, sees light as the beam passes the pixel now.
bool SensorSeesLight(Machine& machine, AimPoint aim);

}  // namespace machine
