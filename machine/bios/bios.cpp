/*
 * Lays out the BIOS data area and the interrupt vectors, then answers services mostly from that
 * same memory, so a program reading the area directly sees what the calls report. Int 10h, 14h and
 * 15h go whole to a device's handler once one is registered; until then a small built-in answer
 * stands in. The timer interrupt keeps the tick count there and chains to int 1Ch, and int 16h
 * takes its keys from Keyboard.
 */
#include "machine/bios/bios.h"

#include "machine/bios/keyboard.h"
#include "machine/dos/dos.h"
#include "machine/machine.h"

namespace machine {

namespace {
// Real-mode address: segment 0040h times 16 plus the offset, so the tick count at 6Ch lies at
// 46Ch.
uint32_t Bda(uint16_t offset) { return (uint32_t(kBiosDataSeg) << 4) + offset; }
}  // namespace

Bios::Bios(Machine& m) : machine_(m) {
    Memory& mem = m.mem();
    mem.Write16(Bda(bda::kKeyHead), bda::kKeyBuffer);
    mem.Write16(Bda(bda::kKeyTail), bda::kKeyBuffer);
    mem.Write8(Bda(bda::kVideoMode), 3);
    mem.Write16(Bda(bda::kScreenColumns), 80);
    mem.Write16(Bda(bda::kCrtcBase), kStandardPc.vga.crtc.first);
    SetPrinterPorts(kStandardPc.printerPort.base);

    // Stray hardware interrupts are acknowledged and otherwise ignored.
    FarPtr strayMaster = m.RegisterHandler([&m](Regs&) { m.Out(0x20, 0x20); }, "bios.stray");
    // An interrupt from the second controller arrives through the first, so both need an end of
    // interrupt; a controller that gets none holds back later ones.
    FarPtr straySlave = m.RegisterHandler(
        [&m](Regs&) {
            m.Out(0xA0, 0x20);
            m.Out(0x20, 0x20);
        },
        "bios.stray_slave");
    // The stray handlers go in first, because vector 08h is overwritten with the real timer
    // handler below.
    for (int v = 0x08; v <= 0x0F; ++v) mem.SetVector(uint8_t(v), strayMaster);
    for (int v = 0x70; v <= 0x77; ++v) mem.SetVector(uint8_t(v), straySlave);

    // Int08 calls 1Ch on every tick, so the vector must lead to a handler that just returns until
    // a program hooks it.
    FarPtr iret = m.RegisterHandler([](Regs&) {}, "bios.iret");
    mem.SetVector(0x1C, iret);
    mem.SetVector(0x08, m.RegisterHandler([this](Regs& r) { Int08(r); }, "bios.int08"));
    mem.SetVector(0x10, m.RegisterHandler([this](Regs& r) { Int10(r); }, "bios.int10"));
    mem.SetVector(0x11, m.RegisterHandler([this](Regs& r) { Int11(r); }, "bios.int11"));
    mem.SetVector(0x14, m.RegisterHandler([this](Regs& r) { Int14(r); }, "bios.int14"));
    mem.SetVector(0x15, m.RegisterHandler([this](Regs& r) { Int15(r); }, "bios.int15"));
    mem.SetVector(0x16, m.RegisterHandler([this](Regs& r) { Int16(r); }, "bios.int16"));
    mem.SetVector(0x21, m.RegisterHandler([&m](Regs& r) { m.dos().Service(r); }, "dos.int21"));
}

uint32_t Bios::TickCount() const { return machine_.mem().Read32(Bda(bda::kTickCount)); }

void Bios::SetTickCount(uint32_t ticks) { machine_.mem().Write32(Bda(bda::kTickCount), ticks); }

void Bios::SetPrinterPorts(uint16_t lpt1, uint16_t lpt2, uint16_t lpt3) {
    Memory& mem = machine_.mem();
    mem.Write16(Bda(bda::kPrinterPorts), lpt1);
    mem.Write16(Bda(bda::kPrinterPorts + 2), lpt2);
    mem.Write16(Bda(bda::kPrinterPorts + 4), lpt3);
    UpdateEquipment();
}

void Bios::UpdateEquipment() {
    Memory& mem = machine_.mem();
    // At most three ports are counted, so the number fits bits 15-14: one port gives 4021h, three
    // give C021h.
    uint16_t printers = 0;
    for (int i = 0; i < 3; ++i)
        if (mem.Read16(Bda(uint16_t(bda::kPrinterPorts + 2 * i))) != 0) ++printers;
    // 80 x 25 colour display at start, one floppy drive, and the printer count.
    uint16_t equipment = uint16_t(0x0021 | (printers << 14));
    mem.Write16(Bda(bda::kEquipment), equipment);
}

void Bios::Int08(Regs&) {
    uint32_t ticks = TickCount() + 1;
    // The tick after 1800AFh makes the count 0 and sets the midnight flag. Testing with >= also
    // brings back a count that was set beyond the end of the day.
    if (ticks >= kTicksPerDay) {
        ticks = 0;
        machine_.mem().Write8(Bda(bda::kMidnight), 1);
    }
    SetTickCount(ticks);
    Regs user;
    machine_.SoftwareInterrupt(0x1C, user);
    // The end of interrupt goes last, so the controller holds off the next tick until the 1Ch
    // handler has returned.
    machine_.Out(0x20, 0x20);
}

void Bios::Int10(Regs& r) {
    if (video_) {
        video_(r);
        return;
    }
    Memory& mem = machine_.mem();
    switch (r.ah()) {
        case 0x00:
            mem.Write8(Bda(bda::kVideoMode), r.al() & 0x7F);
            break;
        case 0x0F:
            r.set_al(mem.Read8(Bda(bda::kVideoMode)));
            r.set_ah(uint8_t(mem.Read16(Bda(bda::kScreenColumns))));
            r.set_bh(0);
            break;
        default:
            break;
    }
}

void Bios::Int11(Regs& r) { r.ax = machine_.mem().Read16(Bda(bda::kEquipment)); }

void Bios::Int14(Regs& r) {
    if (serial_) {
        serial_(r);
        return;
    }
    r.ax = 0x8000;  // time-out: no serial port
}

void Bios::Int15(Regs& r) {
    if (system_) {
        system_(r);
        return;
    }
    r.set_ah(0x86);  // function not supported
    r.carry = true;
}

void Bios::Int16(Regs& r) {
    Keyboard& kb = machine_.keyboard();
    switch (r.ah()) {
        case 0x00:
        case 0x10:
            // The BIOS waits for a key with interrupts enabled: the clock keeps ticking.
            machine_.Sti();
            for (;;) {
                if (auto key = kb.Pop()) {
                    r.ax = *key;
                    return;
                }
                machine_.Idle();
            }
        case 0x01:
        case 0x11:
            if (auto key = kb.Peek()) {
                r.ax = *key;
                r.carry = false;
            } else {
                r.carry = true;  // stands for ZF set: no key
            }
            return;
        default:
            return;
    }
}

}  // namespace machine
