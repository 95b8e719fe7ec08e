/*
 * Moves the board's settings between a text file and the shared lightGun structure. Reading first
 * sets seven defaults and then lets each recognised line replace one, so a missing or partial file
 * still leaves a full set. Writing prints the same seven keys. The base address is kept in the
 * file as a block number, which kAddressBlocks turns into a port address and AddressBlockOf turns
 * back.
 */
#include "input/board_gun_config.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "input/board_gun.h"
#include "machine/libc/stdio.h"

namespace {

// The buffer adds two bytes to this for the newline and the terminator; the rest of a longer line
// is read as a line of its own.
constexpr int kLongestLine = 78;

struct CalKey {
    const char* key;
    int16_t LightGunSetup::*field;  // null for the address block
};
// A key must stand at the very start of its line and may hold no digit or '-', because LineValue
// searches from there and would take it for the value.
const CalKey kCalKeys[] = {
    {"x offset A:", &LightGunSetup::xOffsetA},
    {"y offset A:", &LightGunSetup::yOffsetA},
    {"x offset B:", &LightGunSetup::xOffsetB},
    {"y offset B:", &LightGunSetup::yOffsetB},
    {"gun polarity:", &LightGunSetup::gunPolarity},
    {"IRQ number:", &LightGunSetup::irqNumber},
    {"address block:", nullptr},
};

// The board's base address for each address block 1..4.
constexpr uint16_t kAddressBlocks[] = {0x110, 0x280, 0x310, 0x350};

void SetDefaults() {
    lightGun.xOffsetA = 18;
    lightGun.yOffsetA = 1;
    lightGun.xOffsetB = 18;
    lightGun.yOffsetB = 1;
    lightGun.gunPolarity = 1;
    lightGun.irqNumber = 5;
    lightGun.baseAddress = 0x350;
}

// The integer that starts at the line's first digit or '-', as atoi reads it.
int16_t LineValue(const char* line) {
    const char* at = line;
    while (*at && !std::isdigit(static_cast<unsigned char>(*at)) && *at != '-') ++at;
    // A line with neither a digit nor '-' gives 0, which replaces the default of a plain field.
    return int16_t(std::atoi(at));
}

int AddressBlockOf(uint16_t base) {
    // The last block is the fallback and needs no test: 310h at index 2 gives 3.
    for (int i = 0; i < 3; ++i)
        if (kAddressBlocks[i] == base) return i + 1;
    return 4;  // 350h and any other base
}

}  // namespace

int16_t LightGunReadCal(const char* name) {
    SetDefaults();
    if (!name) return 0;
    machine::DosFile* file = machine::Fopen(name, "r");
    if (!file) return -1;
    char line[kLongestLine + 2];
    while (machine::Fgets(line, sizeof line, file) && strncasecmp(line, "end", 3) != 0) {
        for (const CalKey& key : kCalKeys) {
            if (strncasecmp(line, key.key, std::strlen(key.key)) != 0) continue;
            int16_t value = LineValue(line);
            if (key.field) {
                lightGun.*key.field = value;
            } else if (value >= 1 && value <= 4) {
                // Block 2 takes index 1, which is 280h; a number outside 1..4 leaves the base
                // address as it was.
                lightGun.baseAddress = kAddressBlocks[value - 1];
            }
        }
    }
    machine::Fclose(file);
    return 0;
}

int16_t LightGunWriteCal(const char* name) {
    if (!name) return 0;
    machine::DosFile* file = machine::Fopen(name, "w");
    if (!file) return -1;
    // The chain stops at the first line that fails, but the file is closed either way.
    int written = machine::Fprintf(file, "x offset A: %d\n", lightGun.xOffsetA) > 0 &&
                  machine::Fprintf(file, "y offset A: %d\n", lightGun.yOffsetA) > 0 &&
                  machine::Fprintf(file, "x offset B: %d\n", lightGun.xOffsetB) > 0 &&
                  machine::Fprintf(file, "y offset B: %d\n", lightGun.yOffsetB) > 0 &&
                  machine::Fprintf(file, "gun polarity: %d\n", lightGun.gunPolarity) > 0 &&
                  machine::Fprintf(file, "IRQ number: %X\n", unsigned(lightGun.irqNumber)) > 0 &&
                  machine::Fprintf(file, "address block: %d\n",
                                   AddressBlockOf(lightGun.baseAddress)) > 0;
    int closed = machine::Fclose(file);
    return written && closed == 0 ? 0 : 1;
}
