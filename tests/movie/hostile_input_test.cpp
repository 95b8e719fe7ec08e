// Whatever a frame chunk holds, a decoder writes nothing outside the movie window and reads
// nothing past the chunk (its bytes end where an inaccessible page begins).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/guarded_chunk.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/test_pictures.h"
#include "tools/film/frame_encoder.h"

namespace {

struct DecoderCase {
    const char* name;
    FrameDecoder decoder;
    FrameLayout layout;  // what makes well-formed chunks to damage
    int scaleY;          // 0: plain content, else the pixel-doubled content this layout needs
};

class HostileInput : public ScreenFixture, public ::testing::WithParamInterface<DecoderCase> {
protected:
    // A window of random size and place on the screen.
    void RandomWindow() {
        const int width = int(random_() % 320) + 1;
        const int height = int(random_() % 200) + 1;
        SetWindow(int(random_() % (321 - width)), int(random_() % (201 - height)), width, height,
                  0x11);
    }

    void DecodeAndCheck(const std::vector<uint8_t>& bytes, const std::string& what) {
        const GuardedChunk chunk(bytes);
        GetParam().decoder(chunk.data(), chunk.size());
        ASSERT_TRUE(GuardIntact()) << what << ", " << bytes.size() << " bytes, window "
                                   << MovieWindow.width << " x " << MovieWindow.height;
    }

    // A well-formed chunk for a picture of another size than the window (small enough for
    // a whole frame in every layout to fit a chunk).
    std::vector<uint8_t> EncodedChunk() {
        const int scaleY = GetParam().scaleY;
        const int width = 2 * int(random_() % 150 + 1);
        const int height = scaleY == 2 ? 2 * int(random_() % 90 + 1) : int(random_() % 180 + 1);
        Picture picture;
        if (scaleY == 0)
            picture = FilmPicture(width, height, random_(), int(random_() % 200), 9);
        else
            picture = Doubled(FilmPicture(width / 2, height / scaleY, random_(), 4, 4), width / 2,
                              height / scaleY, scaleY);
        return EncodeFrame(GetParam().layout, picture.data(), nullptr, width, height).data;
    }

    std::mt19937 random_{12345};
};

TEST_P(HostileInput, RandomBytesStayInsideWindowAndChunk) {
    for (int round = 0; round < 300; ++round) {
        RandomWindow();
        std::vector<uint8_t> bytes(random_() % 3000);
        for (uint8_t& b : bytes) b = uint8_t(random_());
        // Point the mask layouts' pixel stream inside the chunk now and then.
        if (bytes.size() >= 2 && random_() % 2) {
            const uint32_t offset = random_() % bytes.size();
            bytes[0] = uint8_t(offset);
            bytes[1] = uint8_t(offset >> 8);
        }
        DecodeAndCheck(bytes, "round " + std::to_string(round));
    }
}

TEST_P(HostileInput, DamagedAndTruncatedFramesStayInsideWindowAndChunk) {
    for (int round = 0; round < 150; ++round) {
        RandomWindow();
        std::vector<uint8_t> bytes = EncodedChunk();
        const int flips = int(random_() % 8);
        for (int i = 0; i < flips && !bytes.empty(); ++i)
            bytes[random_() % bytes.size()] = uint8_t(random_());
        bytes.resize(random_() % (bytes.size() + 1));
        DecodeAndCheck(bytes, "round " + std::to_string(round));
    }
}

TEST_P(HostileInput, WellFormedFramesOfAnotherSizeStayInsideTheWindow) {
    for (int round = 0; round < 100; ++round) {
        RandomWindow();
        DecodeAndCheck(EncodedChunk(), "round " + std::to_string(round));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryDecoder, HostileInput,
    ::testing::Values(DecoderCase{"raw", DecodeRaw, FrameLayout::kRaw, 0},
                      DecoderCase{"runs", DecodeRuns, FrameLayout::kRuns, 0},
                      DecoderCase{"runs_wide", DecodeRunsWide, FrameLayout::kRunsWide, 1},
                      DecoderCase{"runs_double", DecodeRunsDouble, FrameLayout::kRunsDouble, 2},
                      DecoderCase{"masks", DecodeMasks, FrameLayout::kMasks, 0},
                      DecoderCase{"masks_wide", DecodeMasksWide, FrameLayout::kMasksWide, 1},
                      DecoderCase{"masks_double", DecodeMasksDouble, FrameLayout::kMasksDouble, 2}),
    [](const ::testing::TestParamInfo<DecoderCase>& param) {
        return std::string(param.param.name);
    });

using MisplacedWindow = ScreenFixture;

// A window that a bad set-up placed near the top of memory is drawn only as far as the
// machine's memory reaches.
TEST_F(MisplacedWindow, WindowNearTheTopOfMemoryStopsAtItsEnd) {
    MovieWindow = {0xFE00, 0, 320, 200, 320, 0};
    const std::vector<uint8_t> frame(320 * 200, 0x77);
    DecodeRaw(frame.data(), uint32_t(frame.size()));
    // 25 whole rows fit below 1 MiB.
    EXPECT_EQ(*machine_.mem().Host(0xFE000u), 0x77);
    EXPECT_EQ(*machine_.mem().Host(0xFE000u + 25 * 320 - 1), 0x77);
    EXPECT_EQ(*machine_.mem().Host(0xFE000u + 25 * 320), 0);
}

}  // namespace
