// A scanned-out frame as a PNG file: 320 x 200, 8-bit indexes with the DAC as the palette,
// so the file holds exactly the colours the monitor showed.
#pragma once
#include <string>

#include "machine/hardware/vga.h"

namespace host {

// Gives what went wrong, or "".
std::string WriteFramePng(const std::string& path, const machine::VgaFrame& frame);

}  // namespace host
