// How a PC is wired: where each device answers on the I/O bus, which interrupt line it
// raises, which DMA channel it uses, and the VGA's frame timing. A device is told its part
// when it is made; the standard PC's whole wiring is one table, kStandardPc.
#pragma once
#include <array>
#include <cstdint>

#include "machine/hardware/frame_timing.h"

namespace machine {

struct PortRange {
    uint16_t first;
    uint16_t last;
    bool Holds(uint16_t port) const { return port >= first && port <= last; }
};

struct PicWiring {
    PortRange master;
    PortRange slave;
    int cascadeIrq;  // the master's line that the slave's requests arrive on
};

struct PitWiring {
    PortRange ports;
    int irq;  // channel 0's output
};

// System control port B: channel 2's gate, the speaker's data bit, what the board reads back.
struct SystemControlWiring {
    uint16_t port;
};

struct DmaWiring {
    PortRange registers;
    std::array<uint16_t, 4> pagePorts;  // of channels 0-3
};

struct VgaWiring {
    PortRange registers;  // attribute, sequencer, DAC and graphics controller
    PortRange crtc;       // index and data
    uint16_t inputStatus;
};

struct DspWiring {
    uint16_t base;
    int irq;
    int dma;
};

// A card whose registers follow one another from a base port.
struct CardWiring {
    uint16_t base;
};

struct IrqCardWiring {
    uint16_t base;
    int irq;
};

struct MouseWiring {
    int irq;
};

struct PcWiring {
    DmaWiring dma;
    PicWiring pic;
    PitWiring pit;
    SystemControlWiring systemControl;
    DspWiring soundBlaster;
    IrqCardWiring lightGunBoard;
    CardWiring printerPort;
    VgaWiring vga;
    FrameTiming frame;
    CardWiring com1;
    MouseWiring mouse;
};

// The standard PC the games run on (standard_pc.cpp). Configurable cards take their part as
// the default, which a host option or a test may change.
extern const PcWiring kStandardPc;

}  // namespace machine
