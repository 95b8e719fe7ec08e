// The lowest layer of the Sound Blaster: DSP reads, writes and reset, the probe for the DSP
// and the FM chip, the test that the configured IRQ reaches the processor, and the interrupt
// controller and vector helpers for the card's line. Depends on no state of its callers, so
// interrupt handlers may use it too.
#pragma once
#include <cstdint>

#include "machine/types.h"

// Derived from soundSettings by ConfigureIrq and ConfigureDma.
extern uint8_t irqVector;
extern uint16_t irqMaskPort;
extern uint8_t irqMaskBit;
extern uint16_t dmaAddressPort;
extern uint16_t dmaCountPort;
extern uint16_t dmaPagePort;

// Card ports, as offsets from the base port.
constexpr uint16_t kDspReset = 0x06;
constexpr uint16_t kFmIndex = 0x08;  // write: register index; read: FM status
constexpr uint16_t kFmData = 0x09;
constexpr uint16_t kDspReadData = 0x0A;
constexpr uint16_t kDspWrite = 0x0C;       // read: bit 7 set while the DSP cannot take a byte
constexpr uint16_t kDspReadStatus = 0x0E;  // bit 7 set when a byte is ready; reading acks
constexpr uint8_t kDspBusy = 0x80;
constexpr uint8_t kDspDataReady = 0x80;
constexpr uint8_t kDspResetAnswer = 0xAA;

// SoundProbe's result bits.
constexpr int16_t kProbeDsp = 4;
constexpr int16_t kProbeFm = 2;

// The 8237 ports of a channel 0-3.
uint16_t DmaAddressPortOf(uint16_t channel);
uint16_t DmaPagePortOf(uint16_t channel);

// The byte (0-255), or -1 when none came within 512 polls.
int16_t DspRead();
// 0, or -1 when the DSP would not take the byte within 512 polls.
int16_t DspWrite(uint8_t value);
uint8_t DspReadWait();
void DspWriteWait(uint8_t value);
// 0 when the DSP answered the reset with AAh, else 1.
int16_t DspReset();
// kProbeDsp when a DSP identified itself, plus kProbeFm when an FM chip's timer ran.
int16_t SoundProbe();
// The IRQ number when the DSP's interrupt arrived on the configured line, else 0; the IRQ
// setting is left equal to the result.
int16_t SoundIrqTest();
void ConfigureIrq(uint16_t irq);
void ConfigureDma(uint16_t channel);
void EnableIrq();
void DisableIrq();
machine::FarPtr ReadVector(uint8_t vector);
void WriteVector(uint8_t vector, machine::FarPtr address);
void FmWrite(uint8_t reg, uint8_t value);
