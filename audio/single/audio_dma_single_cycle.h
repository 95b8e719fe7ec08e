// The single-cycle build's DMA: every block, film sound or effect, is one transfer that the
// DSP ends with its interrupt.
#pragma once
#include <cstdint>

#include "machine/types.h"

// The count (length - 1) last written to the channel.
extern uint16_t programmedCount;

void PlayBlock(machine::FarPtr buffer, uint16_t length);
// Bytes the last block transferred: its length once it has finished.
uint16_t DmaTransferred();
