#include "machine/bios/vga_bios.h"

#include <array>

#include "machine/bios/bios.h"
#include "machine/bios/vga_font.h"
#include "machine/hardware/vga.h"
#include "machine/machine.h"

namespace machine {

namespace {

uint32_t Bda(uint16_t offset) { return (uint32_t(kBiosDataSeg) << 4) + offset; }

void LoadEgaPalette(Vga& vga);
void LoadDefault256Palette(Vga& vga);

// What a mode set establishes: the data area's description of the mode, the memory it
// clears and the registers and palette it loads (the standard published values).
struct VideoMode {
    uint8_t number;
    uint16_t columns;
    uint8_t rowsLessOne;
    uint8_t charHeight;
    uint16_t pageBytes;
    uint16_t colours;
    uint8_t pages;
    uint16_t cursorType;
    uint16_t memorySeg;
    uint32_t memoryBytes;
    uint16_t clearWord;
    void (*loadPalette)(Vga&);
    VgaModeRegisters registers;
};

const VideoMode kModes[] = {
    {0x03, 80, 24, 16, 0x1000, 16, 8, 0x0607, 0xB800, 0x8000, 0x0720, LoadEgaPalette,
     {0x67,
      {0x03, 0x00, 0x03, 0x00, 0x02},
      {0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00, 0x4F, 0x0D, 0x0E, 0x00,
       0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF},
      {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x0E, 0x00, 0xFF},
      {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A,
       0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x0C, 0x00, 0x0F, 0x08, 0x00}}},
    {0x13, 40, 24, 8, 0xFA00, 256, 1, 0x0000, 0xA000, 0x10000, 0x0000, LoadDefault256Palette,
     {0x63,
      {0x03, 0x01, 0x0F, 0x00, 0x0E},
      {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x41, 0x00, 0x00, 0x00,
       0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF},
      {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x05, 0x0F, 0xFF},
      {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
       0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x41, 0x00, 0x0F, 0x00, 0x00}}},
};

const VideoMode* FindMode(uint8_t number) {
    for (const VideoMode& mode : kModes)
        if (mode.number == number) return &mode;
    return nullptr;
}

// The 64 colours of the EGA: two bits per primary, weighted 2/3 and 1/3 of full scale.
void LoadEgaPalette(Vga& vga) {
    auto level = [](int i, int strong, int weak) {
        return uint8_t(((i >> strong) & 1) * 42 + ((i >> weak) & 1) * 21);
    };
    for (int i = 0; i < 64; ++i)
        vga.SetDacEntry(uint8_t(i), {level(i, 2, 5), level(i, 1, 4), level(i, 0, 3)});
}

// The 256-colour mode's default palette: the 16 text colours, a 16-step grey ramp, then
// nine wheels of 24 hues (three intensities, each at three saturations), then 8 black.
void LoadDefault256Palette(Vga& vga) {
    static constexpr Rgb8 kTextColours[16] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    static constexpr uint8_t kGreys[16] = {0,  5,  8,  11, 14, 17, 20, 24,
                                           28, 32, 36, 40, 45, 50, 56, 63};
    // Per wheel, the five levels a primary steps through from its low to its high value.
    static constexpr uint8_t kWheelLevels[9][5] = {
        {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
    // Around the wheel a primary rises over 4 hues, stays high for 8, falls over 4 and
    // stays low for 8; green lags red by 8 hues and blue leads it by 8.
    auto step = [](int hue) {
        hue = ((hue % 24) + 24) % 24;
        if (hue <= 4) return hue;
        if (hue <= 12) return 4;
        if (hue <= 16) return 16 - hue;
        return 0;
    };
    int index = 0;
    for (const Rgb8& c : kTextColours) vga.SetDacEntry(uint8_t(index++), c);
    for (uint8_t g : kGreys) vga.SetDacEntry(uint8_t(index++), {g, g, g});
    for (const auto& levels : kWheelLevels)
        for (int hue = 0; hue < 24; ++hue)
            vga.SetDacEntry(uint8_t(index++),
                            {levels[step(hue)], levels[step(hue - 8)], levels[step(hue + 8)]});
    while (index < 256) vga.SetDacEntry(uint8_t(index++), {0, 0, 0});
}

// The static functionality table that the video state block points to.
constexpr uint8_t kStaticFunctionality[16] = {
    0x08, 0x00, 0x08,        // modes supported: 3 and 13h
    0x00, 0x00, 0x00, 0x00,  // reserved
    0x04,                    // text scan lines: 400
    0x01, 0x01,              // character blocks: one available, one active
    0x68,                    // palette loading, EGA palette and DAC present
    0x08,                    // display combination code service
    0x00, 0x00,              // reserved
    0x00,                    // no save pointer functions
    0x00};

constexpr uint8_t kDisplayCombinationVgaColour = 0x08;
constexpr uint8_t kScanLines400 = 2;
constexpr uint8_t kVideoMemory256K = 3;

}  // namespace

VgaBios::VgaBios(Machine& machine, Vga& vga) : machine_(machine), vga_(vga) {
    Memory& mem = machine.mem();
    const Font8x8& font = BiosFont8x8();
    mem.CopyIn(FarPtr{kRomSeg, kFont8x8Offset}.Linear(), font.data(), font.size());
    mem.CopyIn(FarPtr{kRomSeg, kStaticFunctionalityOffset}.Linear(), kStaticFunctionality,
               sizeof kStaticFunctionality);
    mem.Write8(Bda(bda::kCrtModeSelect), 0x29);
    mem.Write8(Bda(bda::kCrtPalette), 0x30);
    machine.bios().SetVideoService([this](Regs& r) { Service(r); });
    Regs power;
    power.ax = 0x0003;
    SetMode(power);
}

void VgaBios::Service(Regs& r) {
    switch (r.ah()) {
        case 0x00: SetMode(r); return;
        case 0x0F: GetMode(r); return;
        case 0x10:
            if (r.al() == 0x15) ReadDacEntry(r);
            return;
        case 0x11:
            if (r.al() == 0x30) FontPointer(r);
            return;
        case 0x1B:
            if (r.al() == 0x00 && r.bx == 0) VideoState(r);
            return;
        default: return;  // not offered by this BIOS: registers unchanged
    }
}

void VgaBios::SetMode(Regs& r) {
    const VideoMode* mode = FindMode(r.al() & 0x7F);
    if (!mode) return;
    bool keepMemory = (r.al() & 0x80) != 0;
    Memory& mem = machine_.mem();

    vga_.LoadRegisters(mode->registers);
    mode->loadPalette(vga_);
    if (!keepMemory)
        mem.Fill16(uint32_t(mode->memorySeg) << 4, mode->clearWord, mode->memoryBytes / 2);

    mem.Write8(Bda(bda::kVideoMode), mode->number);
    mem.Write16(Bda(bda::kScreenColumns), mode->columns);
    mem.Write16(Bda(bda::kPageBytes), mode->pageBytes);
    mem.Write16(Bda(bda::kPageStart), 0);
    for (uint16_t page = 0; page < 8; ++page) mem.Write16(Bda(bda::kCursorPositions + 2 * page), 0);
    mem.Write16(Bda(bda::kCursorType), mode->cursorType);
    mem.Write8(Bda(bda::kActivePage), 0);
    mem.Write16(Bda(bda::kCrtcBase), vga_.CrtcPort());
    mem.Write8(Bda(bda::kScreenRowsLessOne), mode->rowsLessOne);
    mem.Write16(Bda(bda::kCharHeight), mode->charHeight);
    uint8_t control = mem.Read8(Bda(bda::kVideoControl));
    mem.Write8(Bda(bda::kVideoControl),
               keepMemory ? uint8_t(control | 0x80) : uint8_t(control & 0x7F));
}

void VgaBios::GetMode(Regs& r) {
    const Memory& mem = machine_.mem();
    r.set_al(mem.Read8(Bda(bda::kVideoMode)));
    r.set_ah(uint8_t(mem.Read16(Bda(bda::kScreenColumns))));
    r.set_bh(mem.Read8(Bda(bda::kActivePage)));
}

void VgaBios::ReadDacEntry(Regs& r) {
    Rgb8 entry = vga_.DacEntry(r.bl());
    r.set_dh(entry.r);
    r.set_ch(entry.g);
    r.set_cl(entry.b);
}

void VgaBios::FontPointer(Regs& r) {
    // The 8 x 8 font serves both as the graphics modes' font (BH = 1) and the ROM's 8 x 8
    // font (BH = 3); the BIOS has no other.
    if (r.bh() != 0x01 && r.bh() != 0x03) return;
    const Memory& mem = machine_.mem();
    r.es = kRomSeg;
    r.bp = kFont8x8Offset;
    r.cx = mem.Read16(Bda(bda::kCharHeight));
    r.set_dl(mem.Read8(Bda(bda::kScreenRowsLessOne)));
}

void VgaBios::VideoState(Regs& r) {
    const Memory& mem = machine_.mem();
    const VideoMode* mode = FindMode(mem.Read8(Bda(bda::kVideoMode)));
    std::array<uint8_t, 64> block{};
    auto put16 = [&block](size_t at, uint16_t v) {
        block[at] = uint8_t(v);
        block[at + 1] = uint8_t(v >> 8);
    };
    put16(0x00, kStaticFunctionalityOffset);
    put16(0x02, kRomSeg);
    block[0x04] = mem.Read8(Bda(bda::kVideoMode));
    put16(0x05, mem.Read16(Bda(bda::kScreenColumns)));
    put16(0x07, mem.Read16(Bda(bda::kPageBytes)));
    put16(0x09, mem.Read16(Bda(bda::kPageStart)));
    for (uint16_t i = 0; i < 16; ++i) block[0x0B + i] = mem.Read8(Bda(bda::kCursorPositions + i));
    put16(0x1B, mem.Read16(Bda(bda::kCursorType)));
    block[0x1D] = mem.Read8(Bda(bda::kActivePage));
    put16(0x1E, mem.Read16(Bda(bda::kCrtcBase)));
    block[0x20] = mem.Read8(Bda(bda::kCrtModeSelect));
    block[0x21] = mem.Read8(Bda(bda::kCrtPalette));
    block[0x22] = mem.Read8(Bda(bda::kScreenRowsLessOne));
    put16(0x23, mem.Read16(Bda(bda::kCharHeight)));
    block[0x25] = kDisplayCombinationVgaColour;
    block[0x26] = 0x00;  // no alternate display
    put16(0x27, mode ? mode->colours : 0);
    block[0x29] = mode ? mode->pages : 0;
    block[0x2A] = kScanLines400;
    block[0x31] = kVideoMemory256K;
    machine_.mem().CopyIn(FarPtr{r.es, r.di}.Linear(), block.data(), block.size());
    r.set_al(0x1B);
}

Vga& InstallVga(Machine& machine, const VgaWiring& wiring) {
    Vga& vga = machine.Own<Vga>(machine, wiring);
    machine.Own<VgaBios>(machine, vga);
    machine.AttachVga(&vga);
    return vga;
}

}  // namespace machine
