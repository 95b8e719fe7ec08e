// The VGA helpers of the light guns: the palette saved, whitened and restored through the DAC,
// the brightest palette entry, the off-screen strip of one colour, the retrace waits and the
// two CRTC writes that make a whole frame show that strip.
#pragma once
#include <cstdint>

// The palette index of the printer-port gun's bright frame.
extern uint8_t flashColour;

// Saves the 256 DAC entries, then sets every one to 63, 63, 63.
void SaveAndWhitenPalette();
// Writes the saved entries back.
void RestorePalette();
// The index in first..last with the largest red + green + blue (read through int 10h
// AX = 1015h); the lowest wins ties, 0 when all are black.
uint8_t BrightestColour(uint8_t first, uint8_t last);
// Fills the 320 bytes at A000:FC00, past the visible picture, and remembers the colour.
void FillFlashStrip(uint8_t colour);

// Retrace waits on input status bit 3. A working VGA retraces 70 times a second; a card that
// never does gives up after about a second of reads (false), so a missing card cannot hang
// the program.
bool WaitRetraceStart();
bool WaitRetraceEnd();

// CRTC 0Ch <- 3Fh, 13h <- 00h: the display starts at the strip and repeats it on every line.
void FlashOn();
// CRTC 13h <- 28h, 0Ch <- 00h: the picture again.
void FlashOff();

// One CRTC register written as a single 16-bit write to 3D4h: index low, value high.
void WriteCrtc(uint8_t index, uint8_t value);

// The registers and values of the bright frame.
constexpr uint8_t kCrtcStartHigh = 0x0C;
constexpr uint8_t kCrtcOffset = 0x13;
constexpr uint8_t kStripStartHigh = 0x3F;  // 3F00h x 4 = FC00h
constexpr uint8_t kPictureOffset = 0x28;   // 320 pixels a row
