/*
 * Lets a program written for DOS reach the emulated PC through plain functions. Port, flag, wait,
 * memory and keyboard calls go straight to the current machine or its devices. Vector, memory
 * block and file calls load registers and raise INT 21h instead, so they run whatever handler that
 * vector holds. The block and file wrappers return 0 on success and DOS's code from AX when carry
 * is set.
 */
#include "machine/pc.h"

#include "machine/bios/keyboard.h"
#include "machine/dos/dos.h"
#include "machine/libc/c_heap.h"

namespace machine {

namespace {
// Looked up on each call and not cached, so the calls follow the machine made last.
Machine& M() { return Machine::Current(); }
}  // namespace

uint8_t Inp(uint16_t port) { return M().In(port); }
void Outp(uint16_t port, uint8_t value) { M().Out(port, value); }
void OutpW(uint16_t port, uint16_t value) { M().OutW(port, value); }

void Cli() { M().Cli(); }
void Sti() { M().Sti(); }
uint16_t SaveFlags() { return M().SaveFlags(); }
void RestoreFlags(uint16_t flags) { M().RestoreFlags(flags); }

void Idle() { M().Idle(); }
void Yield() { M().Yield(); }

void SpinLoop(uint32_t passes) {
    constexpr Nanoseconds kLoopPassCost = 250;  // a few clocks of a 386 for one pass
    // Widened before the multiplication; 4000 passes become a single charge of 1,000,000 ns, or 1
    // ms.
    M().Charge(Nanoseconds(passes) * kLoopPassCost);
}

void Int86(uint8_t vector, Regs& regs) { M().SoftwareInterrupt(vector, regs); }

FarPtr HandlerAddress(std::function<void(Regs&)> handler, const char* name) {
    return M().RegisterHandler(std::move(handler), name);
}

// Unlike a std::function, a plain function pointer can serve as a key, so repeated requests get
// the same address.
FarPtr HandlerAddress(void (*handler)(), const char* name) {
    return M().FunctionAddress(handler, name);
}

FarPtr DosGetVector(uint8_t vector) {
    Regs r;
    r.set_ah(0x35);
    r.set_al(vector);
    Int86(0x21, r);
    return FarPtr{r.es, r.bx};
}

void DosSetVector(uint8_t vector, FarPtr at) {
    Regs r;
    r.set_ah(0x25);
    r.set_al(vector);
    r.ds = at.seg;
    r.dx = at.off;
    Int86(0x21, r);
}

uint16_t DosAllocMem(uint16_t paragraphs, uint16_t* segOrLargest) {
    // Has to precede the interrupt, so that DOS searches memory after the heap has given its part
    // back.
    M().heap().GiveBackSlack();
    Regs r;
    r.set_ah(0x48);
    r.bx = paragraphs;
    Int86(0x21, r);
    // On failure BX holds the largest free block in paragraphs, so the out parameter carries a
    // size, not a segment.
    if (r.carry) {
        *segOrLargest = r.bx;
        return r.ax;
    }
    *segOrLargest = r.ax;
    return 0;
}

uint16_t DosFreeMem(uint16_t segment) {
    M().heap().GiveBackSlack();
    Regs r;
    r.set_ah(0x49);
    r.es = segment;
    Int86(0x21, r);
    return r.carry ? r.ax : 0;
}

uint16_t DosSetBlock(uint16_t segment, uint16_t paragraphs, uint16_t* largest) {
    M().heap().GiveBackSlack();
    Regs r;
    r.set_ah(0x4A);
    r.es = segment;
    r.bx = paragraphs;
    Int86(0x21, r);
    if (r.carry) {
        // Written only on failure; null is accepted here, unlike in DosAllocMem.
        if (largest) *largest = r.bx;
        return r.ax;
    }
    return 0;
}

uint16_t DosRead(uint16_t handle, FarPtr dst, uint16_t count, uint16_t* done) {
    Regs r;
    r.set_ah(0x3F);
    r.bx = handle;
    r.cx = count;
    r.ds = dst.seg;
    r.dx = dst.off;
    Int86(0x21, r);
    // A read cut short by the end of the file is no error: it returns 0 with `done` below `count`.
    if (r.carry) {
        *done = 0;
        return r.ax;
    }
    *done = r.ax;
    return 0;
}

uint16_t DosSeek(uint16_t handle, int32_t offset, uint8_t whence, uint32_t* position) {
    Regs r;
    r.set_ah(0x42);
    r.set_al(whence);
    r.bx = handle;
    // CX:DX takes the signed offset as two halves: -2 gives FFFFh and FFFEh.
    r.cx = uint16_t(uint32_t(offset) >> 16);
    r.dx = uint16_t(offset);
    Int86(0x21, r);
    if (r.carry) return r.ax;
    if (position) *position = uint32_t(r.ax) | (uint32_t(r.dx) << 16);
    return 0;
}

uint32_t DosTime() { return M().dos().TimeOfDay(); }

// Only the starting address wraps at 1 MiB; stepping the pointer past the end leaves the array,
// while the peeks and pokes wrap each byte.
uint8_t* HostPtr(FarPtr p) { return M().mem().Host(p); }
uint8_t* HostPtr(uint32_t linear) { return M().mem().Host(linear); }
// A bare pointer subtraction with no check, so `host` must point into the machine's memory.
uint32_t LinearAddress(const void* host) { return M().mem().LinearOf(host); }
uint8_t PeekB(FarPtr p) { return M().mem().Read8(p.Linear()); }
uint16_t PeekW(FarPtr p) { return M().mem().Read16(p.Linear()); }
uint32_t PeekD(FarPtr p) { return M().mem().Read32(p.Linear()); }
void PokeB(FarPtr p, uint8_t v) { M().mem().Write8(p.Linear(), v); }
void PokeW(FarPtr p, uint16_t v) { M().mem().Write16(p.Linear(), v); }
void PokeD(FarPtr p, uint32_t v) { M().mem().Write32(p.Linear(), v); }

int KbHit() { return M().keyboard().KbHit() ? 1 : 0; }
int GetCh() { return M().keyboard().GetCh(); }

bool HostQuitRequested() { return M().QuitRequested(); }

}  // namespace machine
