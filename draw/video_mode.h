// The BIOS video mode switch and the 8 x 8 font the text routines draw with.
#pragma once
#include <cstdint>

#include "machine/types.h"

// The BIOS's 8 x 8 character table for graphics modes: 8 bytes a character, a byte a row
// from the top, bit 7 the leftmost pixel. Fetched again after every mode switch.
extern machine::FarPtr fontPointer;

// Int 10h AH = 0 with bit 7 of the mode set to keep video memory; then FetchFont.
void SetVideoMode(uint8_t mode, uint8_t keepMemory);
// BIOS video mode 3, the text screen DOS expects back.
void RestoreTextMode();
// Int 10h AX = 1130h, BH = 1: the font pointer comes back in ES:BP.
void FetchFont();
