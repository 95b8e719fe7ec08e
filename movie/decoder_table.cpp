/*
 * Keeps a callable decoder in each slot from start-up on, so DrawFrame can call by chunk type
 * without a null check.
 */
#include "movie/decoder_table.h"

#include "movie/frame_decoders.h"

FrameDecoder decoderTable[kDecoderSlots] = {
    EmptyDecoder, EmptyDecoder, EmptyDecoder, EmptyDecoder, EmptyDecoder, EmptyDecoder,
    EmptyDecoder, EmptyDecoder, EmptyDecoder, EmptyDecoder, EmptyDecoder, EmptyDecoder,
    EmptyDecoder, EmptyDecoder, EmptyDecoder, EmptyDecoder};

void EmptyDecoder(const uint8_t*, uint32_t) {}

void ResetDecoders(uint16_t videoMode) {
    // Clearing every slot first means a decoder installed earlier, say in slot 8, does not outlive
    // the reset.
    for (FrameDecoder& slot : decoderTable) slot = EmptyDecoder;
    if (videoMode < 32) {
        decoderTable[kChunkRaw] = DecodeRaw;
        decoderTable[kChunkMasks] = DecodeMasks;
    }
}
