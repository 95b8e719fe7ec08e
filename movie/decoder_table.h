// The 16 slots of frame decoders, one per frame chunk type. The chunk interpreter calls the
// slot of a chunk's type with the chunk's data and its length; a decoder never reads past
// that length.
#pragma once
#include <cstdint>

using FrameDecoder = void (*)(const uint8_t* data, uint32_t length);

constexpr int kDecoderSlots = 16;
extern FrameDecoder decoderTable[kDecoderSlots];

// Draws nothing: such frames are still counted.
void EmptyDecoder(const uint8_t* data, uint32_t length);

// Every slot gets EmptyDecoder; for a video mode below 32, slot 2 gets DecodeRaw and slot 5
// DecodeMasks. (Refusing a mode of 32 or more is the video set-up's business.)
void ResetDecoders(uint16_t videoMode);
