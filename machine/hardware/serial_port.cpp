/*
 * Offers a transmit-only serial port by two routes that meet in Write: port writes to the data
 * register, and the BIOS serial service that the constructor registers. A sent byte goes straight
 * to the host's sink or, when none was given, is appended to a string. Nothing is queued or timed,
 * so the line status is a constant.
 */
#include "machine/hardware/serial_port.h"

#include "machine/bios/bios.h"
#include "machine/machine.h"

namespace machine {

namespace {

constexpr uint16_t kData = 0;
constexpr uint16_t kLineStatus = 5;
constexpr uint8_t kTransmitterEmpty = 0x60;  // holding register and shift register empty
constexpr uint8_t kCarrierAndReady = 0xB0;   // modem status as int 14h reports it

}  // namespace

SerialPort::SerialPort(Machine& machine, SerialPortSettings settings)
    : base_(settings.wiring.base),
      sink_(std::move(settings.sink)),
      ports_(machine.ClaimPorts({base_, uint16_t(base_ + 7)}, this)) {
    machine.bios().SetSerialService([this](Regs& r) { Service(r); });
}

uint8_t SerialPort::Read(uint16_t port) {
    uint16_t reg = uint16_t(port - base_);
    if (reg == kLineStatus) return kTransmitterEmpty;
    if (reg == kData) return 0;  // nothing is ever received
    return registers_[reg];
}

void SerialPort::Write(uint16_t port, uint8_t value) {
    uint16_t reg = uint16_t(port - base_);
    if (reg != kData) {
        registers_[reg] = value;
        return;
    }
    if (sink_) {
        sink_(value);
    } else {
        sent_.push_back(char(value));
    }
}

void SerialPort::Service(Regs& r) {
    // Only port 0 (COM1) exists; the others time out.
    if (r.dx != 0) {
        // AH = 80h: bit 7 is the BIOS's time-out flag.
        r.ax = 0x8000;
        return;
    }
    switch (r.ah()) {
        case 0x00: lineSettings_ = r.al(); break;
        case 0x01:
            // Takes the port's path, so BIOS output reaches the same sink.
            Write(base_, r.al());
            r.set_ah(kTransmitterEmpty);
            return;
        default: break;
    }
    r.set_ah(kTransmitterEmpty);
    r.set_al(kCarrierAndReady);
}

}  // namespace machine
