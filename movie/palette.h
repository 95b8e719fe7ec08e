// The VGA palette: a shadow of the 256 DAC entries, loaded into the DAC during vertical
// retrace, the film's palette chunks and the fade from black.
#pragma once
#include <cstdint>

constexpr uint16_t kFullPaletteChunk = 48;     // 768 bytes: every entry's red, green, blue
constexpr uint16_t kPartialPaletteChunk = 49;  // first, count, then count entries

extern uint8_t Palette[768];

// Loads `count` entries from `source` (three bytes each) into the DAC from entry `first`,
// all in one vertical retrace.
void LoadDac(const uint8_t* source, uint16_t first, uint16_t count);
// Brings entries from black to their Palette colours in 16 loads, one per retrace.
void FadeIn(uint16_t first, uint16_t count);
void ClearPalette();

// A palette chunk during playback: the colours change at once.
void ApplyPalette(uint16_t type, const uint8_t* data, uint32_t length);
// A palette chunk while a new movie is primed: its colours are only kept (and with `fade`
// a partial palette's entries turn black) until FinishPrimingPalette shows them.
void BeginPrimingPalette();
void ApplyPrimingPalette(uint16_t type, const uint8_t* data, uint32_t length, bool fade);
void FinishPrimingPalette(bool fade);
