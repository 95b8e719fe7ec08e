// The asset converter as a program: PNG and WAV in, the game's files out and back, and the
// messages of pictures and sounds that do not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tools/assets/asset_encoder.h"
#include "tools/assets/png_image.h"

namespace {

using test_support::TempDir;

using ToolRun = test_support::ProgramResult;

// The relative names in args resolve inside the test's own folder, which is why a test can pass
// out.ani here and read it back through dir.File("out.ani").
ToolRun AssetTool(const TempDir& dir, const std::string& args) {
    return test_support::RunTool("assettool " + args, dir.path());
}

// Index 0 around a 3 x 2 block of index 5, with one pixel of index 6.
void WriteFramePng(const TempDir& dir, const std::string& name, int width = 6, int height = 4) {
    std::vector<uint8_t> pixels(size_t(width) * height, 0);
    for (int y = 1; y <= 2 && y < height; ++y)
        for (int x = 1; x <= 3 && x < width; ++x) pixels[size_t(y) * width + x] = 5;
    // The loop above clips the block to the picture, but this store does not: callers must ask for
    // at least 3 x 2 pixels.
    pixels[size_t(1) * width + 2] = 6;
    std::vector<uint8_t> palette(8 * 3);
    // Byte i holds i * 10, so every entry has its own colour and a wrong offset shows at once:
    // entry 5 is 150, 160, 170 and entry 6 is 180, 190, 200. The last byte, 23, gives 230 and
    // still fits.
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = uint8_t(i * 10);
    WritePngIndexed(dir.File(name), pixels.data(), width, height, palette);
}

// Pins the exact bytes of a frame, then renders the same file back to PNGs, so both directions are
// held to one layout.
TEST(AssetTool, FramesBecomeRunListsOfTheirVisiblePixelsAndTheChosenPalette) {
    TempDir dir;
    WriteFramePng(dir, "a.png");
    WriteFramePng(dir, "b.png");
    // The range is first entry, then count: 5,2 takes entries 5 and 6, which are bytes 15 to 20 of
    // the PNG's palette.
    ToolRun r = AssetTool(dir, "ani out.ani a.png b.png --palette 5,2");
    ASSERT_EQ(r.status, 0) << r.err;
    AniContents ani = ParseAni(ReadFileBytes(dir.File("out.ani")));
    EXPECT_EQ(ani.palette.first, 5);
    EXPECT_EQ(ani.palette.rgb, (std::vector<uint8_t>{150, 160, 170, 180, 190, 200}));
    ASSERT_EQ(ani.frames.size(), 2u);
    // Each run is a pixel count, an offset and the pixels, with count and offset as low byte first
    // words. Offsets count along rows of 320 whatever the picture's width: 65 + 1 * 256 = 321 is
    // row 1, column 1, and 129 + 2 * 256 = 641 is row 2, column 1. A count of zero ends the list.
    Bytes expected = {3, 0, 65, 1, 5, 6, 5, 3, 0, 129, 2, 5, 5, 5, 0, 0};  // rows 1 and 2
    EXPECT_EQ(ani.frames[0], expected);

    ASSERT_EQ(AssetTool(dir, "show-ani out.ani frame").status, 0);
    // The run list keeps no picture size, so the 6 x 4 original comes back only as far as its last
    // visible pixel at column 3, row 2: 4 x 3.
    PngImage shown = ReadPng(dir.File("frame01.png"));
    EXPECT_EQ(shown.width, 4);
    EXPECT_EQ(shown.height, 3);
}

// A picture whose origin lies inside it (a cursor centred on its aim) is shown whole, and
// its origin comes back with it.
TEST(AssetTool, AFrameReachingAboveAndLeftOfItsOriginIsShownWhole) {
    IndexedPicture cross{5, 5, std::vector<uint8_t>(25, 0), 2, 2};
    for (int i = 0; i < 5; ++i) cross.pixels[size_t(2 * 5 + i)] = cross.pixels[size_t(i * 5 + 2)] = 9;
    // In rows of 320 this corner lies 642 pixels before the origin, which could also be read as
    // column 318 three rows up. The width of 5 checked below holds only if it is taken as two
    // columns to the left.
    cross.pixels[0] = 7;  // the top-left corner: up two rows and left two columns
    Bytes frame = EncodeRunList(cross, 0);
    IndexedPicture shown = RenderRunList(frame, 0);
    EXPECT_EQ(shown.width, 5);
    EXPECT_EQ(shown.height, 5);
    EXPECT_EQ(shown.originX, 2);
    EXPECT_EQ(shown.originY, 2);
    EXPECT_EQ(shown.pixels, cross.pixels);
    // Encoding the rendered picture again must give the same bytes, which also needs the origin to
    // have survived.
    EXPECT_EQ(EncodeRunList(shown, 0), frame);
}

TEST(AssetTool, BackgroundAndSoundGoThereAndBack) {
    TempDir dir;
    WriteFramePng(dir, "back.png", 320, 200);
    ASSERT_EQ(AssetTool(dir, "vga backgrnd.vga back.png --palette 0,8").status, 0);
    BackgroundContents back = ParseBackground(ReadFileBytes(dir.File("backgrnd.vga")));
    EXPECT_EQ(back.picture.width, 320);
    EXPECT_EQ(back.picture.pixels[1 * 320 + 2], 6);
    EXPECT_EQ(back.palette.first, 0);
    EXPECT_EQ(back.palette.rgb.size(), 8u * 3);

    WriteFileBytes(dir.File("blow.8b"), Bytes{0x80, 0x90, 0x70});
    // The three bytes must return unaltered after passing through a WAV, so the default rates of
    // show-sound and sound have to agree: a conversion between them would change the samples.
    ASSERT_EQ(AssetTool(dir, "show-sound blow.8b blow.wav").status, 0);
    ASSERT_EQ(AssetTool(dir, "sound again.8b blow.wav").status, 0);
    EXPECT_EQ(ReadFileBytes(dir.File("again.8b")), (Bytes{0x80, 0x90, 0x70}));
}

// Every case must fail with its own status and a message that names the file or option at fault.
// The inputs are made first, so that each command fails for the reason under test and not for want
// of a file.
TEST(AssetTool, WhatDoesNotFitIsRefusedWithStatusOne) {
    TempDir dir;
    WriteFramePng(dir, "wide.png", 321, 4);
    WriteFramePng(dir, "f.png");
    WritePngRgb(dir.File("rgb.png"), std::vector<uint8_t>(12, 9).data(), 2, 2);
    std::string fiftyOne;
    // One more than the 50 frames allowed. Each name brings its own leading space, so the string
    // can follow "ani out.ani" directly.
    for (int i = 0; i < 51; ++i) fiftyOne += " f.png";
    // 70,000 samples exceed the 65,535 limit; at 11,000 a second they last 6.36 s, which the
    // message rounds to 6.4. Turning them into a WAV still succeeds, as the limit holds only for
    // the sound command.
    WriteFileBytes(dir.File("long.8b"), Bytes(70000, 0x80));
    ASSERT_EQ(AssetTool(dir, "show-sound long.8b long.wav").status, 0);
    // The same sound with a header that claims 707,395,832 samples a second.
    Bytes fast = ReadFileBytes(dir.File("long.wav"));
    // The rate, low byte first: 0x2A2A00F8 is 707,395,832. It sits at byte 24 of the WAV, after 12
    // bytes of RIFF header, 8 of the format chunk's name and length, and 4 for coding and
    // channels.
    const uint8_t kRate[] = {0xF8, 0x00, 0x2A, 0x2A};
    std::copy(std::begin(kRate), std::end(kRate), fast.begin() + 24);
    WriteFileBytes(dir.File("fast.wav"), fast);
    // And one that claims a sample a second: each would become 11,000.
    Bytes slow = fast;
    const uint8_t kOneHz[] = {1, 0, 0, 0};
    std::copy(std::begin(kOneHz), std::end(kOneHz), slow.begin() + 24);
    WriteFileBytes(dir.File("slow.wav"), slow);
    const struct {
        std::string args, message;
        // Status 1 is for input that cannot be converted; the cases that end in 2 are mistakes in
        // the command line itself.
        int status = 1;
    } kCases[] = {
        {"vga out.vga wide.png", "wide.png: the background is 321 x 4 pixels"},
        {"ani out.ani" + fiftyOne, "51 frames; an animation holds at most 50"},
        {"ani out.ani rgb.png", "rgb.png: full-colour pictures need a palette part"},
        {"sound out.8b long.wav",
         "long.wav: the sound would be 70000 bytes (6.4 s at 11000 Hz); the game reads at most "
         "65535 (6.0 s)"},
        {"sound out.8b fast.wav", "fast.wav: its sound's rate of 707395832 Hz cannot be"},
        {"sound out.8b slow.wav", "slow.wav: its sound's rate of 1 Hz cannot be converted (1000 "
                                  "to 192000 Hz)"},
        {"ani out.ani f.png --palette 200,100", "the palette range must lie within"},
        {"ani out.ani f.png --transparent x", "--transparent x: a number from 0 to 255", 2},
        {"flip x", "unknown command flip", 2},
        {"vga f.png f.png", "f.png: is also an input"},
        {"vga . f.png", ".: is a directory, not a file"},
        {"vga out.vga .", ".: is a directory, not a file"},
        {"vga out.vga missing.png", "missing.png: cannot be opened (No such file or directory)"},
    };
    for (const auto& c : kCases) {
        ToolRun r = AssetTool(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        // The message is searched for within standard error, so the text around it may change
        // freely.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    }
}

// Writes one picture drawn by an ffmpeg filter source. The options go after the input and before
// the output name, since ffmpeg applies them to the file that follows. Returns false when ffmpeg
// fails, so callers must assert on it.
bool Ffmpeg(const TempDir& dir, const std::string& source, const std::string& out,
            std::vector<std::string> options = {}) {
    std::vector<std::string> args = {"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi",
                                     "-i", source, "-frames:v", "1"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(dir.File(out));
    return test_support::RunCommand(args).status == 0;
}

// Any picture becomes the background in the game's part, 16 to 127, by default: reduced
// when it has more colours, or pixels outside the part, with a line saying so; an indexed
// picture of the part's entries stays as it is.
TEST(AssetTool, PicturesOfAnyKindAreFittedToThePaletteTheGameLeavesThem) {
    TempDir dir;
    ASSERT_TRUE(Ffmpeg(dir, "testsrc=s=320x200", "photo.jpg"));
    ASSERT_TRUE(Ffmpeg(dir, "testsrc=s=64x40", "grey.png", {"-pix_fmt", "gray"}));
    ASSERT_TRUE(Ffmpeg(dir, "testsrc=s=320x200", "rgb.png", {"-pix_fmt", "rgb24"}));
    WriteFramePng(dir, "low.png", 64, 40);  // entries 0, 5 and 6
    // All 256 entries have the same colour, so matching by colour could not tell 20 from 127. The
    // indices can only come back equal if they are passed through untouched.
    std::vector<uint8_t> inPart(64 * 40, 20), palette(256 * 3, 7);
    // 127 is the last entry of the part, which checks that its upper end is included.
    inPart[3] = 127;
    WritePngIndexed(dir.File("part.png"), inPart.data(), 64, 40, palette);
    const struct {
        const char* picture;
        const char* says;  // on standard error; empty: nothing
    } kCases[] = {
        {"photo.jpg", " colours in the 112 entries 16 to 127: "},
        {"grey.png", ""},
        {"rgb.png", " colours in the 112 entries 16 to 127: "},
        {"low.png", "low.png: 2560 pixels use palette entries outside 16 to 127"},
        {"part.png", ""},
    };
    for (const auto& c : kCases) {
        // All cases write the same back.vga; without -y the second one would be refused because
        // the file exists.
        ToolRun r = AssetTool(dir, std::string("vga -y back.vga ") + c.picture);
        ASSERT_EQ(r.status, 0) << c.picture << ": " << r.err;
        if (*c.says) {
            EXPECT_NE(r.err.find(c.says), std::string::npos) << c.picture << ": " << r.err;
        } else {
            EXPECT_EQ(r.err, "") << c.picture;
        }
        BackgroundContents back = ParseBackground(ReadFileBytes(dir.File("back.vga")));
        EXPECT_EQ(back.palette.first, 16) << c.picture;
        // Entries 16 to 127 are 127 - 16 + 1 = 112 colours of three bytes, however few the picture
        // uses.
        EXPECT_EQ(back.palette.rgb.size(), 112u * 3) << c.picture;
        auto [low, high] = std::minmax_element(back.picture.pixels.begin(), back.picture.pixels.end());
        EXPECT_GE(*low, 16) << c.picture;
        EXPECT_LE(*high, 127) << c.picture;
        if (std::string(c.picture) == "part.png") {
            EXPECT_EQ(back.picture.pixels, inPart);
        }
    }

    // A sprite with a transparent surround: its visible pixels in the part given, the rest
    // left out of the run lists.
    ASSERT_TRUE(Ffmpeg(dir, "color=c=blue:s=3x2,format=rgba,pad=8:4:2:1:color=red@0.0",
                       "sprite.png"));
    // The transparent index 0 lies outside the part, entries 100 to 119, so no visible pixel can
    // be mistaken for the surround.
    ToolRun r = AssetTool(dir, "ani hat.ani sprite.png --palette 100,20 --transparent 0");
    ASSERT_EQ(r.status, 0) << r.err;
    AniContents ani = ParseAni(ReadFileBytes(dir.File("hat.ani")));
    EXPECT_EQ(ani.palette.first, 100);
    IndexedPicture drawn = RenderRunList(ani.frames[0], 0);
    // The box is 3 x 2 at column 2, row 1, and the rendering runs from the origin to the box's far
    // corner: 2 + 3 = 5 wide and 1 + 2 = 3 high.
    EXPECT_EQ(drawn.width, 5);
    EXPECT_EQ(drawn.height, 3);
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x) {
            // No upper bounds are needed, as the rendered picture ends where the box does.
            bool inBox = x >= 2 && y >= 1;
            uint8_t pixel = drawn.pixels[size_t(y) * drawn.width + x];
            EXPECT_EQ(pixel >= 100 && pixel < 120, inBox) << x << "," << y;
            EXPECT_EQ(pixel == 0, !inBox) << x << "," << y;
        }
}

TEST(AssetTool, ASoundOfAnySampleSizeChannelsAndRateBecomesTheGames) {
    TempDir dir;
    ToolRun made = test_support::RunCommand(
        {"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
         "sine=frequency=500:sample_rate=48000:duration=0.5", "-ac", "2", "-c:a", "pcm_s16le",
         dir.File("stereo.wav")});
    ASSERT_EQ(made.status, 0) << made.err;
    // Half a second gives 5500 samples at 11,000 Hz and 4000 at 8000 Hz. Keeping both channels
    // would double that, far beyond the tolerance of 20.
    for (const auto& [rate, samples] : {std::pair{"11000", 5500u}, std::pair{"8000", 4000u}}) {
        ToolRun r = AssetTool(dir, std::string("sound -y blow.8b stereo.wav --rate ") + rate);
        ASSERT_EQ(r.status, 0) << r.err;
        Bytes sound = ReadFileBytes(dir.File("blow.8b"));
        EXPECT_NEAR(double(sound.size()), samples, 20) << rate;
        // ffmpeg's sine is an eighth of full scale: about 16 steps above the middle.
        EXPECT_GT(*std::max_element(sound.begin(), sound.end()), 0x88) << rate;
    }
}

TEST(AssetTool, HelpListsTheCommands) {
    TempDir dir;
    ToolRun r = AssetTool(dir, "--help");
    EXPECT_EQ(r.status, 0);
    // The space after the name makes it match as a whole word, not as the start of a longer
    // command.
    for (const char* command : {"ani", "vga", "sound", "show-ani", "show-vga", "show-sound"})
        EXPECT_NE(r.out.find("usage: assettool " + std::string(command) + " "), std::string::npos)
            << command;
}

TEST(AssetTool, AnExistingOutputIsReplacedOnlyWhenAskedAndKeptWhenAskedTo) {
    TempDir dir;
    WriteFramePng(dir, "back.png", 32, 20);
    // Three bytes of text stand in the way, so each later step can tell a kept file from a
    // replaced one.
    dir.Write("backgrnd.vga", "old");
    ToolRun refused = AssetTool(dir, "vga backgrnd.vga back.png");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("backgrnd.vga: exists (-y replaces it, -n keeps it)"),
              std::string::npos) << refused.err;
    // Keeping the file counts as success: status 0, with the old contents still there.
    EXPECT_EQ(AssetTool(dir, "vga -n backgrnd.vga back.png").status, 0);
    EXPECT_EQ(dir.Read("backgrnd.vga"), "old");
    EXPECT_EQ(AssetTool(dir, "vga --overwrite backgrnd.vga back.png").status, 0);
    EXPECT_EQ(ParseBackground(ReadFileBytes(dir.File("backgrnd.vga"))).picture.width, 32);
    // The folders new and new/folder do not exist yet; the tool has to create them.
    EXPECT_EQ(AssetTool(dir, "vga -y new/folder/backgrnd.vga back.png").status, 0);
    EXPECT_EQ(ParseBackground(ReadFileBytes(dir.File("new/folder/backgrnd.vga"))).picture.height,
              20);
}

}  // namespace
