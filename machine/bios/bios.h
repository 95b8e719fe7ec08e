// The BIOS of the emulated PC: default interrupt handlers, the data area at 0040:0000 and
// the services the game calls (int 10h, 11h, 14h, 15h, 16h). Video and joystick services
// are answered by the devices that register for them.
#pragma once
#include <cstdint>
#include <functional>

#include "machine/regs.h"
#include "machine/types.h"

namespace machine {

class Machine;

// Offsets in the BIOS data area (segment 0040h).
namespace bda {
constexpr uint16_t kPrinterPorts = 0x08;  // three words: LPT1..LPT3 base ports, 0 = none
constexpr uint16_t kEquipment = 0x10;
constexpr uint16_t kKeyHead = 0x1A;
constexpr uint16_t kKeyTail = 0x1C;
constexpr uint16_t kKeyBuffer = 0x1E;  // 16 words
constexpr uint16_t kKeyBufferEnd = 0x3E;
constexpr uint16_t kVideoMode = 0x49;
constexpr uint16_t kScreenColumns = 0x4A;
constexpr uint16_t kPageBytes = 0x4C;
constexpr uint16_t kPageStart = 0x4E;
constexpr uint16_t kCursorPositions = 0x50;  // 8 words: column, row of each page
constexpr uint16_t kCursorType = 0x60;
constexpr uint16_t kActivePage = 0x62;
constexpr uint16_t kCrtcBase = 0x63;
constexpr uint16_t kCrtModeSelect = 0x65;
constexpr uint16_t kCrtPalette = 0x66;
constexpr uint16_t kTickCount = 0x6C;  // 32 bits
constexpr uint16_t kMidnight = 0x70;
constexpr uint16_t kScreenRowsLessOne = 0x84;
constexpr uint16_t kCharHeight = 0x85;  // word: scan lines per character
constexpr uint16_t kVideoControl = 0x87;  // bit 7: memory kept at the last mode set
}  // namespace bda

class Bios {
public:
    static constexpr uint32_t kTicksPerDay = 0x1800B0;

    explicit Bios(Machine& machine);

    uint32_t TickCount() const;
    void SetTickCount(uint32_t ticks);

    // Printer ports as the BIOS found them at start (0 = none); the equipment word's bits
    // 15-14 count them.
    void SetPrinterPorts(uint16_t lpt1, uint16_t lpt2 = 0, uint16_t lpt3 = 0);

    // A device takes over a service interrupt (10h video, 14h serial, 15h joystick, ...):
    // the handler gets every call; it calls `fallback` for functions it does not answer.
    using Service = std::function<void(Regs&)>;
    void SetVideoService(Service service) { video_ = std::move(service); }
    void SetSerialService(Service service) { serial_ = std::move(service); }
    void SetSystemService(Service service) { system_ = std::move(service); }

private:
    void Int08(Regs& regs);
    void Int10(Regs& regs);
    void Int11(Regs& regs);
    void Int14(Regs& regs);
    void Int15(Regs& regs);
    void Int16(Regs& regs);
    void UpdateEquipment();

    Machine& machine_;
    Service video_, serial_, system_;
};

}  // namespace machine
