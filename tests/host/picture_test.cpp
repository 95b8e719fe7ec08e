/*
 * Checks how a 320 x 200 frame reaches a window, PNG files or a video. CentredLayout places the
 * picture, WindowImage composes the frame's palette indices and DAC colours into window pixels by
 * that layout, and PictureAt maps window points back. A WindowImage remembers what it composed
 * last, so some tests alter one frame step by step and check the redrawn area. The recording tests
 * write to a temporary directory and inspect the files.
 */
#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include "host/frame_recorder.h"
#include "host/picture_layout.h"
#include "host/video_file_writer.h"
#include "host/window_image.h"
#include <algorithm>

#include "tests/host/test_files.h"

namespace host {
namespace {

TEST(PictureLayout, WindowsHoldThePictureAtItsScaleAndAspectWithItsBorder) {
    struct Case {
        uint32_t scale;
        Aspect aspect;
        uint32_t border;
        Size window;
    };
    // In 4:3 the 200 rows are stretched by 6/5, so scale 2 gives 640 x 480; a border of 10 adds 20
    // each way.
    const Case cases[] = {
        {1, Aspect::k1x1, 0, {320, 200}},
        {3, Aspect::k1x1, 0, {960, 600}},
        {2, Aspect::k4x3, 0, {640, 480}},
        {2, Aspect::k4x3, 10, {660, 500}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowFor(c.scale, c.aspect, c.border), c.window) << c.scale << " " << c.border;
    // Scale 4 in 4:3 takes 1280 x 960 and just fits the width. A border of 50 would make that 1380
    // x 1060, so 3 is left.
    EXPECT_EQ(LargestScale({1280, 1024}, Aspect::k4x3, 0), 4u);
    EXPECT_EQ(LargestScale({1280, 1024}, Aspect::k4x3, 50), 3u);
    EXPECT_EQ(LargestScale({1920, 1080}, Aspect::k1x1, 0), 5u);
    EXPECT_EQ(LargestScale({100, 100}, Aspect::k1x1, 0), 1u);  // never less than one
}

TEST(PictureLayout, WindowPointsMapToPicturePixelsAndTheBorderIsOffTheScreen) {
    // Full screen 1000 x 800 with the picture at 2, 4:3 (640 x 480) and a border of 5.
    PictureLayout layout = CentredLayout({1000, 800}, 2, Aspect::k4x3, 5);
    // This is the corner of the picture, not of its border: (1000 - 640) / 2 = 180 and (800 - 480)
    // / 2 = 160.
    EXPECT_EQ(layout.x, 180);
    EXPECT_EQ(layout.y, 160);
    struct Case {
        int x, y;
        std::optional<PicturePoint> point;
    };
    // Two window columns make one picture column, but 2.4 window rows make one picture row. Point
    // (182, 162) lies 2 in both ways: 2 / 2 = 1 across, while 2 * 200 / 480 is below 1 and stays
    // in row 0.
    const Case cases[] = {
        {180, 160, PicturePoint{0, 0}},
        {181, 161, PicturePoint{0, 0}},
        {182, 162, PicturePoint{1, 0}},
        {180 + 639, 160 + 479, PicturePoint{319, 199}},
        {180 + 320, 160 + 240, PicturePoint{160, 100}},
        {179, 300, std::nullopt},   // the border
        {500, 160 + 480, std::nullopt},
        {0, 0, std::nullopt},        // letterbox
    };
    for (const Case& c : cases) EXPECT_EQ(PictureAt(layout, c.x, c.y), c.point) << c.x << "," << c.y;
}

// Neighbouring rows differ in colour, so a row taken from the wrong place shows. The DAC holds
// red, green and blue for each entry in turn, with 63 as full strength.
machine::VgaFrame StripedFrame() {
    machine::VgaFrame frame;
    for (int y = 0; y < machine::VgaFrame::kHeight; ++y)
        for (int x = 0; x < machine::VgaFrame::kWidth; ++x)
            frame.pixels[y * machine::VgaFrame::kWidth + x] = uint8_t(y % 2 ? 1 : 2);
    frame.dac[1 * 3] = 63;      // entry 1: red
    frame.dac[2 * 3 + 2] = 63;  // entry 2: blue
    return frame;
}

TEST(WindowImage, PixelsKeepTheDacsColoursInsideBorderAndLetterbox) {
    WindowImage image;
    image.Compose(StripedFrame(), CentredLayout({700, 440}, 2, Aspect::k1x1, 3));
    const uint32_t red = 0xFF0000, blue = 0x0000FF, white = 0xFFFFFF, black = 0;
    // The picture is 640 x 400 at (30, 20), its border 3 around it.
    EXPECT_EQ(image.Pixel(30, 20), blue);
    EXPECT_EQ(image.Pixel(31, 21), blue);
    EXPECT_EQ(image.Pixel(30, 22), red);
    EXPECT_EQ(image.Pixel(669, 419), red);
    EXPECT_EQ(image.Pixel(29, 20), white);
    // The border covers columns 27 to 29 and 670 to 672, rows 17 to 19 and 420 to 422; one step
    // further out the letterbox begins.
    EXPECT_EQ(image.Pixel(27, 17), white);
    EXPECT_EQ(image.Pixel(26, 17), black);
    EXPECT_EQ(image.Pixel(672, 422), white);
    EXPECT_EQ(image.Pixel(673, 423), black);
}

TEST(WindowImage, FourThreeRowsBlendTheirNeighboursEvenly) {
    WindowImage image;
    image.Compose(StripedFrame(), CentredLayout({320, 240}, 1, Aspect::k4x3, 0));
    // 200 rows over 240: every window row mixes red and blue, none loses either colour
    // for more than a row, and the two colours add up to full strength.
    int pureRows = 0;
    for (int y = 0; y < 240; ++y) {
        uint32_t p = image.Pixel(100, y);
        uint32_t r = p >> 16, b = p & 0xFF;
        EXPECT_EQ(p & 0x00FF00, 0u);
        EXPECT_NEAR(int(r + b), 255, 2) << y;
        if (r == 0 || b == 0) ++pureRows;
    }
    // Allows 41 of the 240 rows to show one colour alone. Repeating picture rows instead of
    // blending them would make all 240 pure and fail.
    EXPECT_LE(pureRows, 240 / 6 + 1);
}

TEST(WindowImage, AChangedColourOrPixelRedrawsOnlyThePartThatShowsIt) {
    WindowImage image;
    const PictureLayout layout = CentredLayout({320, 200}, 1, Aspect::k1x1, 0);
    machine::VgaFrame frame;  // all entry 0, black
    for (int x = 10; x < 30; ++x) frame.pixels[50 * 320 + x] = 7;
    image.Compose(frame, layout);
    EXPECT_EQ(image.changed(), (WindowArea{0, 0, 320, 200}));

    frame.dac[7 * 3 + 1] = 63;  // entry 7 turns green
    frame.dac[9 * 3] = 63;      // no pixel shows entry 9
    image.Compose(frame, layout);
    // Right and bottom are exclusive: columns 10 to 29 of row 50 give 10, 50, 30, 51. The change
    // to entry 9 must not widen the area.
    EXPECT_EQ(image.changed(), (WindowArea{10, 50, 30, 51}));
    EXPECT_EQ(image.Pixel(13, 50), 0x00FF00u);

    // Entry 9 turned red in the step before without a redraw; these pixels check that its new
    // colour was taken up all the same.
    frame.pixels[120 * 320 + 5] = 9;
    frame.pixels[121 * 320 + 200] = 9;
    image.Compose(frame, layout);
    EXPECT_EQ(image.changed(), (WindowArea{5, 120, 201, 122}));
    EXPECT_EQ(image.Pixel(5, 120), 0xFF0000u);
    EXPECT_EQ(image.Pixel(200, 121), 0xFF0000u);
    EXPECT_EQ(image.Pixel(13, 50), 0x00FF00u);

    image.Compose(frame, layout);
    EXPECT_TRUE(image.changed().Empty());  // nothing new
}

// At scale 3 in 4:3 a window row blends two picture rows: a change in either redraws it.
TEST(WindowImage, PartlyRedrawnPictureEqualsOneComposedAtOnce) {
    const PictureLayout layout = CentredLayout({980, 740}, 3, Aspect::k4x3, 2);
    machine::VgaFrame frame = StripedFrame();
    WindowImage changing;
    changing.Compose(frame, layout);
    // x + y runs from 160 to 228, so the block uses entries that the stripes do not, and no pixel
    // shows entry 3, changed below.
    for (int y = 60; y < 90; ++y)
        for (int x = 100; x < 140; ++x) frame.pixels[y * 320 + x] = uint8_t(x + y);
    frame.dac[3 * 3 + 2] = 40;
    changing.Compose(frame, layout);
    WindowImage fresh;
    fresh.Compose(frame, layout);
    for (int y = 0; y < 740; ++y)
        for (int x = 0; x < 980; ++x) ASSERT_EQ(changing.Pixel(x, y), fresh.Pixel(x, y)) << x << "," << y;
}

TEST(FrameRecorder, WritesOnlyFramesThatLookDifferentNamedByTheirTime) {
    testing::TempDir dir;
    FrameRecorder recorder(dir.path().string(), "game1");
    machine::VgaFrame frame = StripedFrame();
    recorder.Present(frame, 14 * machine::kMillisecond);
    recorder.Present(frame, 28 * machine::kMillisecond);
    frame.dac[200 * 3] = 10;  // an entry no pixel shows
    recorder.Present(frame, 42 * machine::kMillisecond);
    frame.dac[1 * 3] = 10;
    recorder.Present(frame, 1234567 * machine::kMillisecond);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order. The milliseconds are padded to eight digits, so
    // sorting by name also sorts by time.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"00000014.png", "01234567.png"}));
}


// The shape players give the recording's pixels, as its container says.
std::string PixelShapeOf(const std::string& path) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return "unreadable";
    avformat_find_stream_info(format, nullptr);
    // Copied before the close, which frees the streams along with the context. The video is
    // expected to be stream 0.
    AVRational shape = format->streams[0]->sample_aspect_ratio;
    avformat_close_input(&format);
    return std::to_string(shape.num) + ":" + std::to_string(shape.den);
}

// A video file is shown as the window shows it: 320 x 200 at 4:3, or square pixels.
TEST(VideoFileWriter, RecordingIsShownAtTheWindowsAspect) {
    testing::TempDir dir;
    // 320 x 200 is 8:5, so to appear as 4:3 a pixel must be (4/3) / (8/5) = 5/6 as wide as it is
    // high.
    const struct {
        bool squarePixels;
        const char* shape;
    } kCases[] = {{false, "5:6"}, {true, "1:1"}};
    for (const auto& c : kCases) {
        const std::string path = dir.File(c.squarePixels ? "square.mkv" : "monitor.mkv");
        VideoFileWriter video;
        std::string notes;
        ASSERT_EQ(video.Open(path, c.squarePixels, &notes), "");
        machine::VgaFrame frame;
        ASSERT_EQ(video.Frame(frame, 14 * machine::kMillisecond), "");
        // The file is read back only after Close, when the writer is done with it.
        ASSERT_EQ(video.Close(), "");
        EXPECT_EQ(PixelShapeOf(path), c.shape) << path;
    }
}

}  // namespace
}  // namespace host
