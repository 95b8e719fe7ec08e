// Encoded frames decode back to their pictures exactly, drawn over whatever the screen
// showed before (the first frame) or over the previous picture.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/guarded_chunk.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/test_pictures.h"
#include "tools/film/frame_encoder.h"

namespace {

// Pairs a layout with content it is able to carry; a doubled layout given plain content would
// refuse the frame.
struct LayoutCase {
    FrameLayout layout;
    int scaleY;  // 0: plain content, 1: pixel pairs, 2: 2 x 2 blocks
};

// Every test sets a window, fills it with known pixels, then passes pictures from Film to
// DrawAndCompare, which encodes, decodes onto the screen and compares. The window must have the
// size of the pictures.
class FrameRoundTrip : public ScreenFixture, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // A film of `frames` pictures with a moving object, as this layout needs it.
    std::vector<Picture> Film(int width, int height, int frames) {
        const int scaleY = GetParam().scaleY;
        std::vector<Picture> film;
        for (int i = 0; i < frames; ++i) {
            if (scaleY == 0) {
                // The object moves 7 right and 3 down per frame, and the new seed changes the
                // noisy quarter, so each frame has both small and wide changes. In frame 4 the
                // object starts at 38,17.
                film.push_back(FilmPicture(width, height, 7 + i, 10 + 7 * i, 5 + 3 * i));
            } else {
                // Zero has been handled above, so this never divides by it. The width is halved
                // for both block shapes, as each is two pixels wide.
                const int halfHeight = height / scaleY;
                film.push_back(Doubled(FilmPicture(width / 2, halfHeight, 7 + i, 5 + 4 * i, 3 + i),
                                       width / 2, halfHeight, scaleY));
            }
        }
        return film;
    }

    void DrawAndCompare(const Picture& picture, const Picture* previous, int width, int height,
                        const std::string& what) {
        // With a previous picture the screen must already show it, because skipped pixels are left
        // as they are.
        const EncodedFrame frame = EncodeFrame(GetParam().layout, picture.data(),
                                               previous ? previous->data() : nullptr, width, height);
        const GuardedChunk chunk(frame.data);
        // The decoder is chosen by the chunk type of the frame, not by the layout asked for, since
        // the automatic layout settles on a type only while encoding.
        DecoderFor(frame.chunkType)(chunk.data(), chunk.size());
        EXPECT_EQ(Window(), picture) << what;
        EXPECT_TRUE(GuardIntact()) << what;
    }
};

TEST_P(FrameRoundTrip, FirstFrameDrawsTheWholePictureOverAnyScreen) {
    SetWindow(56, 8, 208, 160);
    // Noise lies under the first frame, so any pixel the encoder wrongly left out would show up in
    // the comparison.
    LoadWindow(NoisePicture(208, 160, 99));
    DrawAndCompare(Film(208, 160, 1)[0], nullptr, 208, 160, "first frame");
}

TEST_P(FrameRoundTrip, FramesOverThePreviousPictureFollowAMovingObject) {
    // The window starts at an odd column, so drawing cannot rely on even screen positions.
    SetWindow(11, 20, 160, 120);
    const std::vector<Picture> film = Film(160, 120, 5);
    LoadWindow(NoisePicture(160, 120, 3));
    DrawAndCompare(film[0], nullptr, 160, 120, "frame 0");
    // Each frame is drawn over what the decoder left from the one before, as in playback.
    for (size_t i = 1; i < film.size(); ++i)
        DrawAndCompare(film[i], &film[i - 1], 160, 120, "frame " + std::to_string(i));
}

TEST_P(FrameRoundTrip, UnchangedFrameLeavesThePicture) {
    SetWindow(0, 0, 320, 200);
    const Picture picture = Film(320, 200, 1)[0];
    // The picture is put on the screen directly, so the frame under test is the only one decoded.
    LoadWindow(picture);
    DrawAndCompare(picture, &picture, 320, 200, "unchanged");
}

INSTANTIATE_TEST_SUITE_P(
    EveryLayout, FrameRoundTrip,
    ::testing::Values(LayoutCase{FrameLayout::kRaw, 0}, LayoutCase{FrameLayout::kRuns, 0},
                      LayoutCase{FrameLayout::kRunsWide, 1}, LayoutCase{FrameLayout::kRunsDouble, 2},
                      LayoutCase{FrameLayout::kMasks, 0}, LayoutCase{FrameLayout::kMasksWide, 1},
                      LayoutCase{FrameLayout::kMasksDouble, 2}, LayoutCase{FrameLayout::kAuto, 0},
                      LayoutCase{FrameLayout::kAuto, 2}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) {
        // Test names may hold only letters, digits and underscores, so hyphens are replaced. The
        // suffix also keeps names unique: the automatic layout appears twice, as auto and
        // auto_on_doubled_2.
        std::string name = FrameLayoutName(param.param.layout);
        for (char& c : name)
            if (c == '-') c = '_';
        return name + (param.param.scaleY ? "_on_doubled_" + std::to_string(param.param.scaleY) : "");
    });

}  // namespace
