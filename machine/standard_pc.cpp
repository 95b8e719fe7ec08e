#include "machine/standard_pc.h"

#include <vector>

#include "machine/bios/vga_bios.h"
#include "machine/hardware/dma.h"

namespace machine {

// The standard PC's board: where each device answers, the line it interrupts on, its DMA
// channel, and the VGA's frame timing in the 320 x 200 x 256 mode.
constexpr PcWiring kStandardPc = {
    .dma = {.registers = {0x00, 0x0F}, .pagePorts = {0x87, 0x83, 0x81, 0x82}},
    .pic = {.master = {0x20, 0x21}, .slave = {0xA0, 0xA1}, .cascadeIrq = 2},
    .pit = {.ports = {0x40, 0x43}, .irq = 0},
    .systemControl = {.port = 0x61},
    .soundBlaster = {.base = 0x220, .irq = 7, .dma = 1},  // DSP at base + 6..0Eh, FM at + 8
    .lightGunBoard = {.base = 0x350, .irq = 5},           // base + 0..5
    .printerPort = {.base = 0x378},                       // LPT1, base + 0..2: the gun box
    .vga = {.registers = {0x3C0, 0x3CF}, .crtc = {0x3D4, 0x3D5}, .inputStatus = 0x3DA},
    .frame =
        {
            .dotsPerLine = 800,       // CRTC 00h: 5Fh + 5 characters of 8 dots
            .linesPerFrame = 449,     // CRTC 06h/07h: 1BFh + 2
            .visibleDots = 640,       // CRTC 01h: 4Fh + 1 characters
            .visibleLines = 400,      // CRTC 12h/07h: 18Fh + 1
            .retraceStartLine = 412,  // CRTC 10h/07h: 19Ch
            .retraceEndLine = 414,    // CRTC 11h: ends at line ...Eh
            .horizontalSyncDot = 672,  // CRTC 04h: 54h characters
            .retracePeriod = 14268392,  // 800 x 449 dots at 25.175 MHz: 70 Hz
        },
    .com1 = {.base = 0x3F8},  // base + 0..7
    .mouse = {.irq = 12},
};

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
    if (config.vga) InstallVga(pc, kStandardPc.vga);
    if (config.mouse.present) pc.Own<MouseDriver>(pc, config.mouse);
    if (config.joystick.present) pc.Own<Joystick>(pc);
    if (config.gunBox.present) pc.Own<GunBox>(pc, config.gunBox.printerPort);
    if (config.lightGunBoard.present) pc.Own<LightGunBoard>(pc, config.lightGunBoard.wiring);
    if (config.com1.present) pc.Own<SerialPort>(pc, config.com1);
    auto& dma = pc.Own<DmaController>(pc, kStandardPc.dma);
    InstallSoundBlaster(pc, dma, config.soundBlaster);
}

}  // namespace machine
