/*
 * Checks which decoder ResetDecoders puts into each slot of the shared decoderTable for a low and
 * a high mode.
 */
#include "movie/decoder_table.h"

#include <gtest/gtest.h>

#include "movie/frame_decoders.h"

namespace {

TEST(DecoderTable, ResetInstallsRawAndMasksBelowMode32) {
    // A leftover entry shows that the reset also clears slots.
    decoderTable[8] = DecodeRuns;
    ResetDecoders(19);
    for (int type = 0; type < kDecoderSlots; ++type) {
        FrameDecoder expected = type == 2 ? DecodeRaw : type == 5 ? DecodeMasks : EmptyDecoder;
        EXPECT_EQ(decoderTable[type], expected) << "slot " << type;
    }
}

TEST(DecoderTable, ResetLeavesEverySlotEmptyFromMode32) {
    ResetDecoders(32);
    for (FrameDecoder slot : decoderTable) EXPECT_EQ(slot, EmptyDecoder);
}

}  // namespace
