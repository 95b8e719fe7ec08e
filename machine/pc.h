// The emulated PC as the engine's code sees it: port I/O, the interrupt flag, software
// interrupts, vectors and DOS memory through DOS, memory access, Idle() for busy waits and
// the console. Everything acts on Machine::Current().
#pragma once
#include <cstdint>
#include <functional>

#include "machine/libc/stdio.h"
#include "machine/machine.h"
#include "machine/regs.h"
#include "machine/types.h"

namespace machine {

uint8_t Inp(uint16_t port);
void Outp(uint16_t port, uint8_t value);
void OutpW(uint16_t port, uint16_t value);

void Cli();
void Sti();
uint16_t SaveFlags();
void RestoreFlags(uint16_t flags);

// Clears the interrupt flag for its lifetime and puts the flags back as they were.
class InterruptsOff {
public:
    InterruptsOff() : saved_(SaveFlags()) { Cli(); }
    ~InterruptsOff() { RestoreFlags(saved_); }
    InterruptsOff(const InterruptsOff&) = delete;
    InterruptsOff& operator=(const InterruptsOff&) = delete;

private:
    uint16_t saved_;
};

// A busy wait's turn: on the PC the processor kept taking interrupts while it spun.
void Idle();
// A turn of a loop that may touch no device: the machine comes in (time, interrupts, the
// host's quit), as it would on the PC while the processor ran the loop.
void Yield();
// An empty counting loop of so many passes: its time is the processor's, at a 386's pace.
void SpinLoop(uint32_t passes);

void Int86(uint8_t vector, Regs& regs);

// A far address for a host function, for interrupt vectors and driver call-backs.
FarPtr HandlerAddress(std::function<void(Regs&)> handler, const char* name);
FarPtr HandlerAddress(void (*handler)(), const char* name);

// DOS int 21h services the engine calls directly.
FarPtr DosGetVector(uint8_t vector);           // AH = 35h
void DosSetVector(uint8_t vector, FarPtr at);  // AH = 25h
// AH = 48h: 0 and the segment, or the DOS error and the largest free block in *seg.
uint16_t DosAllocMem(uint16_t paragraphs, uint16_t* segOrLargest);
uint16_t DosFreeMem(uint16_t segment);                                  // AH = 49h
uint16_t DosSetBlock(uint16_t segment, uint16_t paragraphs, uint16_t* largest);  // AH = 4Ah
// AH = 3Fh: reads into machine memory at `dst`; gives the DOS error, the count in *done.
uint16_t DosRead(uint16_t handle, FarPtr dst, uint16_t count, uint16_t* done);
// AH = 42h.
uint16_t DosSeek(uint16_t handle, int32_t offset, uint8_t whence, uint32_t* position);
// The C library's time(): seconds since 1970 by the emulated clock, which runs with virtual
// time.
uint32_t DosTime();

// Machine memory.
uint8_t* HostPtr(FarPtr p);
uint8_t* HostPtr(uint32_t linear);
// The linear address of a host pointer into machine memory (one from HostPtr).
uint32_t LinearAddress(const void* host);
uint8_t PeekB(FarPtr p);
uint16_t PeekW(FarPtr p);
uint32_t PeekD(FarPtr p);
void PokeB(FarPtr p, uint8_t v);
void PokeW(FarPtr p, uint16_t v);
void PokeD(FarPtr p, uint32_t v);

// The console.
int KbHit();
int GetCh();

// Whether the host has asked the program to end (window closed, Ctrl+C, --until).
bool HostQuitRequested();

}  // namespace machine
