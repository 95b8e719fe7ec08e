// The hardware side of the audio stream: the card check, the stream's interrupt handler put
// in and taken out, the 8237 programmed for a buffer, the DSP's start, stop and reset
// sequences, and the DMA controller's progress read back.
#pragma once
#include <cstdint>

#include "machine/types.h"

extern uint8_t timeConstant;
extern uint8_t savedMasks[2];  // ports 21h and A1h at install
extern machine::FarPtr savedVector;

// 1 without a configured card, 0 when it can play, -1 nothing answered, -2 the IRQ test
// failed, -4 no FM chip, -5 no DSP.
int16_t CardCheck();
// 0 when the handler is installed, -1 for a null handler, or a failing CardCheck code.
int16_t AudioInstall(machine::FarPtr handler, uint16_t rate);
void AudioUninstall();

// Writes one DSP byte once the DSP takes it, dropping it after 1000 polls.
void DspSend(uint8_t value);
// Programs the card's channel for `count` + 1 bytes from `buffer` in the given 8237 mode
// (the channel number is added) and unmasks it.
void ProgramDma(machine::FarPtr buffer, uint16_t count, uint8_t mode);
// Auto-initialised transfer of `length` bytes from `buffer`, memory to card.
void SetupDma(machine::FarPtr buffer, uint16_t length);
void DspStartAuto(uint16_t length);
void DspStartSingle(uint16_t length);
// The single-cycle output command alone: rate, then 8-bit output of `length` bytes.
void DspOutputSingle(uint16_t length);
void DspHalt();
void DspResetCard();
// The 20-bit physical address the channel transfers next.
uint32_t DmaAddress();

// What each DMA build does to the card at the end of AudioInstall and at the start of
// AudioUninstall.
void StartCardAfterInstall();
void StopCardBeforeUninstall();
