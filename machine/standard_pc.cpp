#include "machine/standard_pc.h"

#include "machine/dma.h"
#include "machine/vga_bios.h"

namespace machine {

Machine& BuildStandardPc(const StandardPcConfig& config) {
    // Lives until the process ends: the game's exit handlers still use it.
    auto* pc = new Machine(config.machine);
    if (config.vga) InstallVga(*pc);
    if (config.mouse.present) pc->Own<MouseDriver>(*pc, config.mouse);
    if (config.joystick.present) pc->Own<Joystick>(*pc);
    auto& dma = pc->Own<DmaController>(*pc);
    InstallSoundBlaster(*pc, dma, config.soundBlaster);
    return *pc;
}

}  // namespace machine
