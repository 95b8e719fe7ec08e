// The film's video mode and the movie window on the destination surface; the display put
// back as it was when the player stops.
#pragma once
#include <cstdint>

#include "machine/types.h"

// Sets the header's mode, places the movie window (on the VGA screen when `destination` is
// null) and resets the decoders. False when the window does not fit on the surface.
bool SetupVideo(machine::FarPtr destination);
void RestoreVideo();
