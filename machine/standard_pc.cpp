#include "machine/standard_pc.h"

#include <vector>

#include "machine/dma.h"
#include "machine/vga_bios.h"

namespace machine {

namespace {
// Every machine built lives until the process ends: the game's exit handlers still use it.
// Kept here, and never destroyed, so that it stays reachable to the end.
std::vector<Machine*>& Built() {
    static auto* built = new std::vector<Machine*>;
    return *built;
}
}  // namespace

Machine& BuildStandardPc(const StandardPcConfig& config) {
    auto* pc = new Machine(config.machine);
    Built().push_back(pc);
    InstallStandardDevices(*pc, config);
    return *pc;
}

void InstallStandardDevices(Machine& pc, const StandardPcConfig& config) {
    if (config.vga) InstallVga(pc);
    if (config.mouse.present) pc.Own<MouseDriver>(pc, config.mouse);
    if (config.joystick.present) pc.Own<Joystick>(pc);
    if (config.gunBox.present) pc.Own<GunBox>(pc, config.gunBox.port);
    if (config.lightGunBoard.present) pc.Own<LightGunBoard>(pc, config.lightGunBoard);
    if (config.com1.present) pc.Own<SerialPort>(pc, config.com1);
    auto& dma = pc.Own<DmaController>(pc);
    InstallSoundBlaster(pc, dma, config.soundBlaster);
}

}  // namespace machine
