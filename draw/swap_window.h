// Exchanges the movie window on the screen with a buffer packed row after row (the menu
// keeps the film's picture there while it is up). Called twice, it restores both.
#pragma once
#include <cstdint>

// Exchanges 16-bit words: an odd window width leaves its last column in place. A window larger
// than the buffer, or reaching past a 320 x 200 picture from its first byte, is refused: -1,
// nothing exchanged. Otherwise 0.
int16_t SwapWindow(uint8_t* buffer, uint32_t bufferSize);
