// The PC the games run on: the core machine plus the devices a host or test chooses.
#pragma once
#include <cstdint>
#include <string>

#include "machine/bios/joystick.h"
#include "machine/bios/mouse_driver.h"
#include "machine/hardware/gun_box.h"
#include "machine/hardware/light_gun_board.h"
#include "machine/hardware/serial_port.h"
#include "machine/hardware/sound_blaster.h"
#include "machine/machine.h"

namespace machine {

struct StandardPcConfig {
    MachineSettings machine;
    // Each device joins here with its own settings (present or absent, port, IRQ, DMA).
    MouseSettings mouse;
    JoystickSettings joystick;
    SoundBlasterConfig soundBlaster;
    bool vga = true;  // the VGA card and its BIOS (int 10h)
    GunBoxSettings gunBox;  // on the first printer port
    LightGunBoardSettings lightGunBoard;
    SerialPortSettings com1;
};

// Makes the current machine and installs the configured devices on it.
Machine& BuildStandardPc(const StandardPcConfig& config);
// Installs the configured devices on a machine its maker owns and ends when it likes (a fuzz
// target makes one for each input).
void InstallStandardDevices(Machine& pc, const StandardPcConfig& config);

}  // namespace machine
