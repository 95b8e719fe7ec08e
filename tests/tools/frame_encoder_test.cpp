/*
 * Checks what the frame encoder emits, its bytes, chunk types and refusals, without decoding
 * anything. Each test hands EncodeFrame a layout, a picture and either the previous picture or
 * null; with a previous picture, unchanged pixels may be skipped, and with null the frame has to
 * stand alone. Frames a layout cannot carry come back as FrameEncodeError, whose text the tests
 * match. The automatic choice is judged by chunk type or by size against the fixed layouts.
 */
#include "tools/film/frame_encoder.h"

#include <gtest/gtest.h>

#include "tests/support/guarded_chunk.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/test_pictures.h"

namespace {

TEST(FrameLayoutNames, NameEveryLayoutBothWays) {
    for (FrameLayout layout : {FrameLayout::kRaw, FrameLayout::kRuns, FrameLayout::kRunsWide,
                               FrameLayout::kRunsDouble, FrameLayout::kMasks,
                               FrameLayout::kMasksWide, FrameLayout::kMasksDouble,
                               FrameLayout::kAuto})
        EXPECT_EQ(FrameLayoutByName(FrameLayoutName(layout)), layout);
    EXPECT_EQ(FrameLayoutByName("rle"), std::nullopt);
    // The order of the names is checked too, not just their presence.
    EXPECT_EQ(FrameLayoutNames(),
              "raw, runs, runs-wide, runs-double, masks, masks-wide, masks-double, auto");
}

TEST(FrameEncoder, LayoutsGiveTheirChunkTypes) {
    // 16 x 4 divides into 2 x 1 and 2 x 2 blocks, and 200 is high enough to be written as a
    // literal, so this one picture suits every layout.
    const Picture flat(16 * 4, 200);
    const struct {
        FrameLayout layout;
        // Written as plain numbers, so the test holds to the stored values even if a named
        // constant is changed.
        uint16_t type;
    } cases[] = {{FrameLayout::kRaw, 2},        {FrameLayout::kRuns, 8},
                 {FrameLayout::kRunsWide, 12},  {FrameLayout::kRunsDouble, 14},
                 {FrameLayout::kMasks, 5},      {FrameLayout::kMasksWide, 13},
                 {FrameLayout::kMasksDouble, 15}};
    for (const auto& c : cases)
        EXPECT_EQ(EncodeFrame(c.layout, flat.data(), nullptr, 16, 4).chunkType, c.type)
            << FrameLayoutName(c.layout);
}

TEST(FrameEncoder, LoneLowPixelJoinsAnEqualNeighbourInARun) {
    const Picture row = {200, 5, 5, 201};
    const EncodedFrame frame = EncodeFrame(FrameLayout::kRuns, row.data(), nullptr, 4, 1);
    // Values from 128 up stand for themselves. A lower byte is a run's count, two less than its
    // length, followed by the value: 0, 5 means two pixels of 5. No count stands for a single
    // pixel, which is why a low value needs an equal neighbour.
    EXPECT_EQ(frame.data, (std::vector<uint8_t>{200, 0, 5, 201}));
}

TEST(FrameEncoder, UnchangedPixelsBecomeSkips) {
    const Picture before = {0, 3, 0, 3, 9, 9};
    const Picture after = {0, 3, 0, 3, 150, 151};
    const EncodedFrame frame = EncodeFrame(FrameLayout::kRuns, after.data(), before.data(), 6, 1);
    // Four unchanged pixels become count 2 with value 0, the mark of a skip. They need not equal
    // each other: 0, 3, 0, 3 could not be written as runs.
    EXPECT_EQ(frame.data, (std::vector<uint8_t>{2, 0, 150, 151}));
}

TEST(FrameEncoder, RefusesWhatALayoutCannotCarry) {
    // Both 5 and 6 are lone low values; the message must name the first, at 1,0.
    const Picture lone = {200, 5, 6, 201};
    const Picture notDoubled = {1, 1, 2, 3};
    // As 2 x 2 pixels each row is a proper pair, so only the comparison between rows can refuse
    // it.
    const Picture doubledRowsDiffer = {1, 1, 2, 2};
    const struct {
        FrameLayout layout;
        const Picture* picture;
        int width;
        int height;
        const char* message;
    } cases[] = {
        {FrameLayout::kRuns, &lone, 4, 1,
         "pixel 1,0 (value 5) cannot be coded in a run-length layout"},
        {FrameLayout::kMasksWide, &notDoubled, 4, 1,
         "the masks-wide layout needs a pixel-doubled frame: pixel 3,0 differs from pixel 2,0"},
        {FrameLayout::kRunsDouble, &doubledRowsDiffer, 2, 2,
         "the runs-double layout needs a pixel-doubled frame: pixel 0,1 differs from pixel 0,0"},
        {FrameLayout::kRunsWide, &lone, 3, 1,
         "the runs-wide layout needs a frame size in whole 2 x 1 blocks, not 3 x 1"},
        {FrameLayout::kRaw, &lone, 3, 1, "the raw layout needs an even width, not 3"},
    };
    for (const auto& c : cases) {
        try {
            EncodeFrame(c.layout, c.picture->data(), nullptr, c.width, c.height);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << FrameLayoutName(c.layout) << " accepted the frame";
        } catch (const FrameEncodeError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(FrameEncoder, RefusesAFrameLargerThanAChunk) {
    // In noise hardly any pixel repeats, so the masks have next to nothing to leave out of the
    // 64,000 pixels.
    const Picture noise = NoisePicture(320, 200, 1);
    EXPECT_THROW(EncodeFrame(FrameLayout::kMasks, noise.data(), nullptr, 320, 200),
                 FrameEncodeError);
}

TEST(FrameEncoder, AutoPicksTheSmallestLayoutThatCarriesTheFrame) {
    const Picture noise = NoisePicture(64, 32, 1);
    EXPECT_EQ(EncodeFrame(FrameLayout::kAuto, noise.data(), nullptr, 64, 32).chunkType, 2);

    Picture moved = noise;
    // Two changed pixels out of 2048, both with low values that a run could write only beside an
    // equal neighbour.
    moved[5 * 64 + 7] = 0;
    moved[20 * 64 + 40] = 9;
    const EncodedFrame delta = EncodeFrame(FrameLayout::kAuto, moved.data(), noise.data(), 64, 32);
    EXPECT_EQ(delta.chunkType, 5);
    EXPECT_LT(delta.data.size(), 40u);

    const Picture half = FilmPicture(32, 16, 4, 3, 3);
    const Picture doubled = Doubled(half, 32, 16, 2);
    // Which layout wins depends on the content, so the size is compared instead of a fixed chunk
    // type. Blocks of 2 x 2 let the doubled layouts compete too.
    const EncodedFrame small = EncodeFrame(FrameLayout::kAuto, doubled.data(), nullptr, 64, 32);
    for (FrameLayout layout : {FrameLayout::kRaw, FrameLayout::kMasks, FrameLayout::kMasksDouble,
                               FrameLayout::kRunsDouble})
        EXPECT_LE(small.data.size(),
                  EncodeFrame(layout, doubled.data(), nullptr, 64, 32).data.size())
            << FrameLayoutName(layout);
}

}  // namespace
