// mmtool run as a program: encode then render gives every frame back, and bad input ends
// with a message and status 1.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tools/assets/png_image.h"
#include "tools/film/movie_writer.h"

namespace {

namespace fs = std::filesystem;

// 64 x 32 is even both ways, as the doubling layouts' 2 x 2 blocks require. At this height the
// window's top row is 200 - 32 - 32 = 136, a sum that ExpectedScreen and the full-colour test both
// repeat.
constexpr int kWidth = 64;
constexpr int kHeight = 32;
// Rendered pictures are numbered from 1, so a film of these frames ends at 00004 and the tests
// take a 00005 as a failure.
constexpr int kFrames = 4;

// Spreads a 6-bit value over 8 bits by repeating its top two bits at the bottom, so 0 stays 0, 63
// becomes 252 | 3 = 255 and 40 becomes 160 | 2 = 162. Shifting the result right by two gives the
// value back. The input must be below 64, or its high bits are lost in the cast.
uint8_t Widen(uint8_t v) { return uint8_t((v << 2) | (v >> 4)); }

// 256 colours that the DAC's 6-bit values give back exactly.
std::vector<uint8_t> TestPalette() {
    std::vector<uint8_t> palette;
    // The factors are odd, so each channel runs through all 64 levels and then repeats: entry i
    // has the same colour as entry i + 64. Entry 13, for example, takes the levels 1, 15 and 43
    // and becomes 4, 60, 174. Entry 0 is black, which ExpectedScreen relies on for the screen
    // around the window.
    for (int i = 0; i < 256; ++i)
        palette.insert(palette.end(), {Widen(uint8_t(i * 5 % 64)), Widen(uint8_t(i * 11 % 64)),
                                       Widen(uint8_t(i * 23 % 64))});
    return palette;
}

// Frames in 2 x 2 blocks (so that the doubling layouts can carry them) that change only in
// part from one frame to the next. Long runs of a low value and blocks of values from 128 up,
// which the run-length layouts can write alone; no 0, which they take for "unchanged".
std::vector<uint8_t> TestFrame(int frame) {
    std::vector<uint8_t> pixels(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Both pixels of a pair, across and down, fall into the same block number, which is
            // what makes each 2 x 2 block a single value. Blocks run from 0 to 31 across and 0 to
            // 15 down.
            int bx = x / 2, by = y / 2;
            // The left 16 pixels are the long run of 3. The rest stays within 128 to 255 because
            // of the remainder: block 8 of the top row gives 8 * 29 = 232, 232 % 128 = 104, so
            // 232.
            uint8_t value = uint8_t(bx < 8 ? 3 : 128 + (bx * 29 + by * 13) % 128);
            // The moving part: a patch of 6 x 4 blocks in pixel rows 8 to 15 that steps 4 blocks
            // right per frame. Frame 0 covers blocks 0 to 5 and frame 1 blocks 4 to 9, so
            // neighbouring patches overlap by two blocks. Frame 3 ends at block 17, well inside
            // the picture.
            if (by >= 4 && by < 8 && bx >= frame * 4 && bx < frame * 4 + 6)
                value = uint8_t(200 + frame);
            pixels[y * kWidth + x] = value;
        }
    return pixels;
}

// Takes kWidth * kHeight index bytes and 256 RGB triples; the size is fixed, so shorter vectors
// would be read past their end. The assertion leaves only this function when it fails, and the
// caller carries on with its next file.
void WriteIndexedPng(const std::string& path, const std::vector<uint8_t>& pixels,
                     const std::vector<uint8_t>& palette) {
    // libpng's simplified interface needs the structure zeroed, with the version set, before it is
    // used.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kWidth;
    image.height = kHeight;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 256;
    // The first 0 asks libpng for no conversion to 8 bits, the second for rows packed without
    // padding, which is how TestFrame lays them out.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, palette.data()))
        << image.message;
}

using ToolRun = test_support::ProgramResult;

// Runs the tool on files kept in one directory and works out the screens it should produce.
// GoogleTest builds a new fixture object for each test, so a test must write its own inputs,
// usually with WriteFrames, before it encodes anything. Paths go through P, and rendered PPM files
// come back through RenderedScreen to be compared with ExpectedScreen.
class MmtoolTest : public ::testing::Test {
protected:
    ToolRun Mmtool(const std::string& args) { return test_support::RunTool("mmtool " + args); }
    static std::string Slurp(const std::string& path) {
        // A file that cannot be opened yields an empty string, not an error, so the caller has to
        // notice it from the contents.
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string P(const std::string& name) const { return dir_.File(name); }

    // PNG frames 1..kFrames in DIR/frames.
    void WriteFrames() {
        fs::create_directories(dir_.path() / "frames");
        for (int f = 0; f < kFrames; ++f) {
            char name[32];
            // File numbers start at 1 while TestFrame counts from 0, so 00002.png holds
            // TestFrame(1). The zero padding makes name order the same as frame order.
            std::snprintf(name, sizeof name, "frames/%05d.png", f + 1);
            WriteIndexedPng(P(name), TestFrame(f), TestPalette());
        }
    }

    // The screen as it must look with frame f in the window at (56, 200 - 32 - height).
    static std::vector<uint8_t> ExpectedScreen(int f) {
        std::vector<uint8_t> palette = TestPalette(), frame = TestFrame(f), rgb;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                int wx = x - 56, wy = y - (200 - 32 - kHeight);
                // The window covers columns 56 to 119 and rows 136 to 167. This test must come
                // before the lookup below, since outside the window wx and wy can be negative or
                // too large for the frame.
                bool inside = wx >= 0 && wx < kWidth && wy >= 0 && wy < kHeight;
                // Outside the window the screen is expected in entry 0, black in TestPalette.
                uint8_t index = inside ? frame[wy * kWidth + wx] : 0;
                rgb.insert(rgb.end(), palette.begin() + index * 3, palette.begin() + index * 3 + 3);
            }
        return rgb;
    }
    std::vector<uint8_t> RenderedScreen(const std::string& path) {
        std::string ppm = Slurp(path);
        const std::string head = "P6\n320 200\n255\n";
        // A wrong or missing header is recorded as a failure but does not stop the test, so the
        // code after it has to cope with a short file.
        EXPECT_EQ(ppm.substr(0, head.size()), head) << path;
        // The smaller of the two sizes keeps the start from passing the end when the file is
        // shorter than its 15-byte header. The result is then empty and cannot equal a real screen
        // of 192000 bytes.
        return std::vector<uint8_t>(ppm.begin() + long(std::min(head.size(), ppm.size())),
                                    ppm.end());
    }

    test_support::TempDir dir_;
};

TEST_F(MmtoolTest, EncodeThenRenderGivesEveryFrameBackInEveryLayout) {
    WriteFrames();
    const char* layouts[] = {"raw",   "runs",       "runs-wide",    "runs-double",
                             "masks", "masks-wide", "masks-double", "auto"};
    for (const char* layout : layouts) {
        // Each layout gets its own film and output directory, so no picture left by one layout can
        // pass for another's.
        std::string movie = P(std::string(layout) + ".mm");
        ToolRun encode = Mmtool("encode --layout " + std::string(layout) +
                                " --palette partial --out " + movie + " " + P("frames"));
        ASSERT_EQ(encode.status, 0) << layout << ": " << encode.err;
        std::string out = P(std::string("out-") + layout);
        ToolRun render = Mmtool("render " + movie + " --out " + out);
        ASSERT_EQ(render.status, 0) << layout << ": " << render.err;
        for (int f = 0; f < kFrames; ++f) {
            char name[16];
            std::snprintf(name, sizeof name, "/%05d.ppm", f + 1);
            EXPECT_TRUE(RenderedScreen(out + name) == ExpectedScreen(f))
                << layout << " frame " << f + 1;
        }
        // The film has to stop after its four frames, so a repeated or surplus last picture fails
        // here.
        EXPECT_FALSE(fs::exists(out + "/00005.ppm")) << layout;
    }
}

TEST_F(MmtoolTest, LibraryEntriesRenderByTheirSceneNames) {
    WriteFrames();
    ASSERT_EQ(Mmtool("encode --palette full --out " + P("scene28.mm") + " " + P("frames")).status,
              0);
    // This film is made from the second picture alone, so its only frame is TestFrame(1). That
    // tells it apart from scene28, whose first frame is TestFrame(0).
    ASSERT_EQ(Mmtool("encode --palette full --layout raw --out " + P("scene1.mm") + " " +
                     P("frames/00002.png"))
                  .status,
              0);
    ToolRun lib = Mmtool("lib --out " + P("game.lib") + " --buffer " + P("game.buf") +
                         " --bytes 3000 " + P("scene1.mm") + " " + P("scene28.mm"));
    ASSERT_EQ(lib.status, 0) << lib.err;
    // The scene is asked for in capitals although the film was added as scene28.mm: the lookup
    // must ignore case and the extension.
    ToolRun render = Mmtool("render " + P("game.lib") + " --scene SCENE28 --out " + P("out"));
    ASSERT_EQ(render.status, 0) << render.err;
    EXPECT_TRUE(RenderedScreen(P("out/00004.ppm")) == ExpectedScreen(3));
    ToolRun png =
        Mmtool("render " + P("game.lib") + " --scene scene1 --format png --out " + P("png"));
    ASSERT_EQ(png.status, 0) << png.err;
    PngImage first = ReadPng(P("png/00001.png"));
    ASSERT_EQ(first.width * first.height, 320 * 200);
    std::vector<uint8_t> rgb;
    // The rendered PNG is read as four bytes a pixel; the fourth is dropped so that the rest can
    // be compared with the RGB triples of ExpectedScreen.
    for (size_t i = 0; i < first.pixels.size(); i += 4)
        rgb.insert(rgb.end(), first.pixels.begin() + long(i), first.pixels.begin() + long(i) + 3);
    EXPECT_TRUE(rgb == ExpectedScreen(1));
    // The window and the sound device of SDL's drivers that show and sound nothing.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The final 1 replaces a value already set in the environment. Both settings last for the rest
    // of this test process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ToolRun play = Mmtool("play " + P("game.lib") + " --scene scene28");
    EXPECT_EQ(play.status, 0) << play.err;
    ToolRun info = Mmtool("info " + P("game.lib"));
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("scene28.mm"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("2 movies"), std::string::npos) << info.out;
}

TEST_F(MmtoolTest, FullColourFramesAreReducedToOneSharedPalette) {
    // Four colours the DAC can show exactly, in two frames that use them differently.
    const uint8_t colours[4][3] = {
        {Widen(63), 0, 0}, {0, Widen(40), 0}, {0, 0, Widen(20)}, {Widen(10), Widen(10), Widen(10)}};
    fs::create_directories(dir_.path() / "rgb");
    std::vector<std::vector<uint8_t>> frames;
    for (int f = 0; f < 2; ++f) {
        std::vector<uint8_t> rgb;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Squares of 8 x 8 pixels in diagonal stripes. Adding f moves each square on to
                // the next colour, so every pixel changes between the two frames while both use
                // the same four colours. A palette made from one frame with the other's indices
                // would show up at once.
                const uint8_t* c = colours[(x / 8 + y / 8 + f) % 4];
                rgb.insert(rgb.end(), c, c + 3);
            }
        WritePngRgb(P("rgb/" + std::to_string(f) + ".png"), rgb.data(), kWidth, kHeight);
        frames.push_back(rgb);
    }
    ASSERT_EQ(Mmtool("encode --out " + P("rgb.mm") + " " + P("rgb")).status, 0);
    ToolRun render = Mmtool("render " + P("rgb.mm") + " --out " + P("out"));
    ASSERT_EQ(render.status, 0) << render.err;
    for (int f = 0; f < 2; ++f) {
        std::vector<uint8_t> screen =
            RenderedScreen(P("out/0000" + std::to_string(f + 1) + ".ppm"));
        // This has to stop the test, because the slices below would run past the end of a shorter
        // screen.
        ASSERT_EQ(screen.size(), 320u * 200 * 3);
        std::vector<uint8_t> window;
        for (int y = 0; y < kHeight; ++y) {
            // Byte offset of the window's row y in the screen. The first is (136 * 320 + 56) * 3 =
            // 130728, and each row takes 64 * 3 = 192 bytes from there.
            size_t row = (size_t(200 - 32 - kHeight + y) * 320 + 56) * 3;
            window.insert(window.end(), screen.begin() + long(row),
                          screen.begin() + long(row + kWidth * 3));
        }
        // An exact match is fair here: four colours fit into any of the palettes, and Widen's
        // values survive the cut to six bits.
        EXPECT_TRUE(window == frames[f]) << "frame " << f + 1;
    }
}

TEST_F(MmtoolTest, InfoPrintsTheHeaderDerivedValuesAndChunks) {
    WriteFrames();
    ASSERT_EQ(
        Mmtool("encode --rate 15.5 --layout raw --out " + P("a.mm") + " " + P("frames")).status, 0);
    ToolRun info = Mmtool("info " + P("a.mm"));
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("rate code 120FH"), std::string::npos) << info.out;
    // 3968 is 15.5 * 256, so the half frame must survive in the derived rate. The low byte of the
    // rate code above, 0FH, holds the whole 15.
    EXPECT_NE(info.out.find("rate 3968"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("MovieFrameStep 1"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("chunks: 6"), std::string::npos)
        << info.out;  // header, palette, 4 frames
    EXPECT_NE(info.out.find("frame raw"), std::string::npos) << info.out;
}

TEST_F(MmtoolTest, SoundGoesOutAheadOfItsFramesAndEndsWithTheFilm) {
    WriteFrames();
    // Two seconds of 8000 Hz sound under 20 frames at 15 a second (1.33 s).
    Bytes wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    AppendLong(wav, 16);
    for (uint16_t word : {1, 1}) AppendWord(wav, word);  // PCM, mono
    AppendLong(wav, 8000);
    AppendLong(wav, 8000);
    // One byte per sample frame and eight bits per sample, which agrees with the 8000 bytes a
    // second above.
    for (uint16_t word : {1, 8}) AppendWord(wav, word);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    AppendLong(wav, 16000);
    // 0x80 is the middle of unsigned 8-bit sound, that is, silence. 16000 bytes at 8000 Hz make
    // the two seconds, longer than the film on purpose.
    wav.resize(wav.size() + 16000, 0x80);
    WriteFileBytes(P("sound.wav"), wav);
    std::string frames;
    for (int f = 0; f < 20; ++f) {
        char name[32];
        // The four pictures are named five times over to make 20 frames. Each name brings its own
        // leading space, so the list can follow the output path directly.
        std::snprintf(name, sizeof name, "frames/%05d.png", f % kFrames + 1);
        frames += " " + P(name);
    }
    ASSERT_EQ(Mmtool("encode --layout raw --wav " + P("sound.wav") + " --out " + P("a.mm") + frames)
                  .status,
              0);
    ToolRun info = Mmtool("info " + P("a.mm"));
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("types 2 21 49"), std::string::npos) << info.out;
    // Before the first frame its own 533 samples and 3072 ahead, three of the card's blocks;
    // then each frame's 533 or 534, until the sound reaches the film's end: 10666 samples.
    size_t firstAudio = info.out.find("    21 audio");
    // If there were no sound chunk, firstAudio would be npos, the largest value, and this
    // comparison would fail too.
    EXPECT_LT(firstAudio, info.out.find("frame raw")) << info.out;
    char sized[40];
    std::snprintf(sized, sizeof sized, "%-22s %8u", "audio", 3605u);
    // The 7 skips the four spaces, the type number 21 and the space before the word. 3605 is 533 +
    // 3072, the first chunk's samples.
    EXPECT_EQ(info.out.find(sized), firstAudio + 7) << info.out;
    unsigned total = 0;
    // Adds up the sample counts of the listed sound chunks. The search text is seven characters
    // long, so the count starts after it, and std::stoul skips the padding in front of the digits.
    for (size_t at = info.out.find(" audio "); at != std::string::npos;
         at = info.out.find(" audio ", at + 1))
        total += unsigned(std::stoul(info.out.substr(at + 7)));
    // 20 frames at 15 a second last 20 * 8000 / 15 = 10666 whole samples; the remaining 5334 of
    // the WAV must not be in the film.
    EXPECT_EQ(total, 10666u);
}

TEST_F(MmtoolTest, AFrameLongerThanTheRingsSlackInTheChosenLayoutTakesOneThatFits) {
    // Noise that changes every pixel: the masks layout needs more than a raw frame for it.
    fs::create_directories(dir_.path() / "noise");
    uint32_t seed = 1;
    for (int f = 0; f < 3; ++f) {
        std::vector<uint8_t> pixels(kWidth * kHeight);
        for (uint8_t& p : pixels) {
            // A fixed seed gives the same noise on every run, and the unsigned product wraps by
            // definition. The pixel comes from bit 16 upward because the low bits of such a
            // generator repeat after short periods.
            seed = seed * 1103515245 + 12345;
            p = uint8_t(128 + (seed >> 16) % 128);
        }
        char name[32];
        std::snprintf(name, sizeof name, "noise/%05d.png", f + 1);
        WriteIndexedPng(P(name), pixels, TestPalette());
    }
    ASSERT_EQ(Mmtool("encode -q --layout masks --palette full -o " + P("n.mm") + " " + P("noise")).status, 0);
    ToolRun info = Mmtool("info " + P("n.mm"));
    ASSERT_EQ(info.status, 0) << info.err;
    // Type 2 is the raw frame. Its presence, although masks was asked for, shows that the encoder
    // changed the layout for frames that came out too long.
    EXPECT_NE(info.out.find("types 2 48"), std::string::npos) << info.out;
    EXPECT_EQ(Mmtool("check " + P("n.mm")).status, 0);
}

TEST_F(MmtoolTest, EveryCommandHasHelp) {
    // Each command carries its trailing space, so the empty entry becomes plain "mmtool --help".
    for (const char* command : {"", "encode ", "lib ", "info ", "render ", "play "}) {
        ToolRun help = Mmtool(std::string(command) + "--help");
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_NE(help.out.find("usage: mmtool"), std::string::npos) << command;
    }
}

TEST_F(MmtoolTest, BadInputGivesAMessageAndStatusOneAndBadUsageStatusTwo) {
    WriteFrames();
    ASSERT_EQ(Mmtool("encode --layout raw --out " + P("good.mm") + " " + P("frames")).status, 0);
    Bytes good = ReadFileBytes(P("good.mm"));
    // One raw frame alone is 64 * 32 = 2048 bytes, so a cut at 1000 leaves no complete frame.
    WriteFileBytes(P("cut.mm"), Bytes(good.begin(), good.begin() + 1000));
    Bytes badHeader = good;
    // A chunk starts with six bytes, a type word and a length. The header is the first chunk, and
    // its type list begins at byte 10 of its data.
    badHeader[6 + 10] = 3;  // the type list names type 3
    WriteFileBytes(P("type3.mm"), badHeader);
    WriteFileBytes(P("junk.png"), Bytes(100, 7));
    WriteFileBytes(P("junk.lib"), Bytes{0xFC, 0x03, 0xFF, 0xFF, 0xFF, 0x00, 0, 0, 0, 0});
    struct Case {
        std::string args;
        std::string message;
        // Cases that give no status expect 1, for input that cannot be used; a wrong command line
        // is marked with 2.
        int status = 1;
    };
    // Some cases hold two errors to fix which one counts: cut.mm is damaged, yet with a bad
    // --window the run must end with 2, so options are judged before the film. Later cases still
    // read good.mm, so the encode refused because it exists must leave it as it was.
    const Case cases[] = {
        {"frobnicate", "unknown command frobnicate", 2},
        {"encode --out " + P("x.mm") + " --rate 15.7 " + P("frames"), "--rate 15.7", 2},
        {"encode --out " + P("x.mm") + " --rate 31 " + P("frames"), "from 1 to 30", 2},
        {"encode --out " + P("x.mm") + " --rate=30+1/2 " + P("frames"), "--rate 30+1/2", 2},
        {"encode --out " + P("x.mm") + " --rate 0+1/2 " + P("frames"), "--rate 0+1/2", 2},
        {"encode --out " + P("x.mm") + " --layout zigzag " + P("frames"), "--layout zigzag", 2},
        {"encode --bogus " + P("frames"), "unknown or ambiguous option --bogus", 2},
        {"encode --out " + P("good.mm") + " " + P("frames"), "good.mm: exists"},
        {"encode --out " + P("frames/00001.png") + " " + P("frames"), "00001.png: is also an input"},
        {"encode --out " + P("x.mm") + " " + P("junk.png"), "junk.png: is not a PNG file"},
        {"encode --out " + P("x.mm") + " --wav " + P("junk.png") + " " + P("frames"),
         "junk.png: holds no sound"},
        {"encode " + P("frames"), "--out is required", 2},
        {"info " + P("missing.mm"), "missing.mm: cannot be opened"},
        {"info " + P("cut.mm"), "cut.mm: chunk at offset"},
        {"info " + P("junk.lib"), "junk.lib: directory offset"},
        {"render " + P("cut.mm") + " --window 56 --out " + P("o"), "--window 56", 2},
        {"info " + P("frames"), "frames: is a directory, not a file"},
        {"render " + P("type3.mm") + " --out " + P("o"), "type3.mm: movie header"},
        {"render " + P("good.mm") + " --scene scene1 --out " + P("o"), "not a library"},
        {"lib --out " + P("l.lib") + " " + P("missing.mm"), "missing.mm: cannot be opened"},
        {"lib --out " + P("l.lib") + " --buffer " + P("l.buf") + " --bytes 70000 " + P("good.mm"),
         "--bytes 70000", 2},
    };
    for (const Case& c : cases) {
        ToolRun run = Mmtool(c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
    }
}

}  // namespace

namespace {

TEST_F(MmtoolTest, LibRefusesMoviesThatCannotPlayOrNotBesideTheFirstAndCheckListsEveryProblem) {
    WriteFrames();
    ASSERT_EQ(Mmtool("encode -q --layout raw -o " + P("good.mm") + " " + P("frames")).status, 0);
    ASSERT_EQ(Mmtool("encode -q --layout raw --size 32x16 -o " + P("small.mm") + " " + P("frames"))
                  .status,
              0);
    Bytes good = ReadFileBytes(P("good.mm"));
    // Only the last frame loses bytes; its chunk then claims more data than the file holds.
    WriteFileBytes(P("cut.mm"), Bytes(good.begin(), good.end() - 100));
    WriteFileBytes(P("junk.mm"), Bytes(200, 7));
    Bytes bad = good;
    // Byte 2 of the header's data is the low byte of the rate. Together with the type and the cut
    // below, this film has three separate problems, and check has to report them all instead of
    // stopping at the first.
    bad[6 + 2] = 40;        // 40 frames a second
    bad[6 + 10] = 3;        // the type list names type 3
    bad.resize(bad.size() - 50);
    WriteFileBytes(P("bad.mm"), bad);
    // The same bytes as good.mm in another directory, so only the name can be the reason for
    // refusal: directory and case do not make it a different library entry.
    WriteFileBytes(P("other/GOOD.MM"), good);

    const struct {
        std::string movies, message;
    } kRefused[] = {
        {P("good.mm") + " " + P("junk.mm"), "junk.mm: is not a movie"},
        {P("good.mm") + " " + P("cut.mm"), "cut.mm: is cut short"},
        {P("good.mm") + " " + P("small.mm"), "small.mm: a window of 32 x 16, unlike the first"},
        {P("good.mm") + " " + P("other/GOOD.MM"), "GOOD.MM: is named GOOD.MM in the library, as"},
    };
    for (const auto& c : kRefused) {
        ToolRun lib = Mmtool("lib -o " + P("l.lib") + " " + c.movies);
        EXPECT_EQ(lib.status, 1) << c.movies;
        EXPECT_NE(lib.err.find(c.message), std::string::npos) << c.movies << ": " << lib.err;
        // A refused run must not leave a library behind, not even one holding the good first film.
        EXPECT_FALSE(fs::exists(P("l.lib"))) << c.movies;
    }

    // One bad film is enough for status 1, but the good one after it must still be examined and
    // reported.
    ToolRun check = Mmtool("check " + P("bad.mm") + " " + P("good.mm"));
    EXPECT_EQ(check.status, 1);
    for (const char* problem : {"bad.mm: is cut short", "bad.mm: more than 30 frames a second",
                                "bad.mm: the header lists chunk type 3",
                                "good.mm: plays in the games"})
        EXPECT_NE(check.out.find(problem), std::string::npos) << problem << "\n" << check.out;
    ASSERT_EQ(Mmtool("lib -o " + P("l.lib") + " " + P("good.mm")).status, 0);
    ToolRun library = Mmtool("check " + P("l.lib"));
    EXPECT_EQ(library.status, 0) << library.out;
}

// A cut film is refused by render as by check, nothing is left of a picture that could not be
// written whole, info refuses what is no film, and -q leaves only errors.
TEST_F(MmtoolTest, RenderInfoAndQuietFollowTheToolsConventions) {
    WriteFrames();
    ASSERT_EQ(Mmtool("encode -q --layout raw -o " + P("good.mm") + " " + P("frames")).status, 0);
    Bytes good = ReadFileBytes(P("good.mm"));
    // The first three frames are whole, so a render that wrote pictures as it went would leave
    // some behind. The check on o1 at the end rules that out.
    WriteFileBytes(P("cut.mm"), Bytes(good.begin(), good.end() - 100));
    WriteFileBytes(P("notes.txt"), Bytes{'h', 'e', 'l', 'l', 'o', '\n'});
    WriteFileBytes(P("empty.mm"), Bytes{});
    // /dev/full is a device on Linux, so no directory or file can be made beneath it and the
    // render has to fail. An empty message marks a run that must succeed without writing to the
    // error stream.
    const struct {
        std::string args, message;
        int status;
    } kCases[] = {
        {"render " + P("cut.mm") + " -o " + P("o1"), "cut.mm: is cut short", 1},
        {"render " + P("good.mm") + " -o /dev/full/x", "/dev/full/x", 1},
        {"info " + P("notes.txt"), "notes.txt: is not a movie: it does not begin with a header", 1},
        {"info " + P("empty.mm"), "empty.mm: is empty", 1},
        {"render -q " + P("good.mm") + " -o " + P("o2"), "", 0},
        {"lib -q -o " + P("q.lib") + " " + P("good.mm"), "", 0},
        {"check -q " + P("good.mm"), "", 0},
    };
    for (const auto& c : kCases) {
        ToolRun run = Mmtool(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
        if (c.message.empty()) {
            EXPECT_EQ(run.err, "") << c.args;
        } else {
            EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
            // Exactly one line of error: neither a second message nor a usage text may follow.
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_EQ(run.out, "") << c.args;
        }
    }
    EXPECT_FALSE(fs::exists(P("o1")));
    // -q silences the messages only; the pictures are still written.
    EXPECT_TRUE(fs::exists(P("o2/00001.ppm")));
}

}  // namespace

namespace {

// A 4-second film of 32 x 16 raw frames at 15 a second with 8000 Hz sound placed as the
// encoder places it; `silentFrom`..`silentTo` (frame numbers from 1) lose theirs, and a
// frame chunk of `frameBytes` replaces every frame when not 0.
Bytes HandMadeFilm(int silentFrom, int silentTo, uint32_t frameBytes = 0) {
    constexpr int kFilmFrames = 60;
    MovieHeaderFields header;
    header.frameCount = kFilmFrames;
    header.width = 32;
    header.height = 16;
    // The list names the frame type the loop below will use, 5 for the replaced frames and 2 for
    // raw ones, so that header and chunks agree. The rate is left at the default of
    // MovieHeaderFields, while the sound below is reckoned at 15 a second.
    header.types = {frameBytes ? uint16_t(5) : uint16_t(2), 21};
    Bytes film;
    AppendChunk(film, 0, HeaderChunkData(header));
    // Sound due by the time a frame shows, with 3072 samples in hand, capped at the film's four
    // seconds. Taking differences of these totals spreads the rounding: frame 2 gets 4138 - 3605 =
    // 533 samples and frame 3 gets 4672 - 4138 = 534. The cap is reached at frame 55, so the sound
    // chunks after it are empty.
    auto samplesBefore = [](int frame) { return std::min(frame * 8000 / 15 + 3072, 4 * 8000); };
    for (int f = 1; f <= kFilmFrames; ++f) {
        // A range of 0 to -1 silences nothing, since every frame number is above -1. Skipped sound
        // is not made up later, because each chunk depends only on its own frame number.
        if (f < silentFrom || f > silentTo)
            AppendChunk(film, 21, Bytes(size_t(samplesBefore(f) - samplesBefore(f - 1)), 0x90));
        if (frameBytes)
            AppendChunk(film, 5, Bytes(frameBytes, 0));
        else
            AppendChunk(film, 2, Bytes(32 * 16, uint8_t(128 + f)));
    }
    return film;
}

}  // namespace

TEST_F(MmtoolTest, CheckPlaysTheFilmAndNamesTheFrameThatWouldWaitForSound) {
    WriteFileBytes(P("whole.mm"), HandMadeFilm(0, -1));
    // Ten frames without sound lose about 5333 samples, more than the 3072 in hand. Frame 41 is
    // the first with sound again, and its time is 40 / 15 s, the 2667 ms in the expected message.
    WriteFileBytes(P("gap.mm"), HandMadeFilm(31, 40));
    // 32 * 16 + 7 = 519 bytes, one more than the 518 named in the expected message, so this tests
    // the limit at its edge.
    WriteFileBytes(P("big.mm"), HandMadeFilm(0, -1, 32 * 16 + 7));
    const struct {
        std::string args;
        int status;
        std::string said;
    } kCases[] = {
        {P("whole.mm"), 0, "whole.mm: plays in the games"},
        {"--mem 250 " + P("whole.mm"), 0, "whole.mm: plays in the games"},
        {P("gap.mm"), 1, "gap.mm: in game1 at 600 KB free, frame 41 (2667 ms)"},
        {"--mem 250 " + P("gap.mm"), 1, "gap.mm: in game1b at 250 KB free, frame 41 (2667 ms)"},
        {P("big.mm"), 1, "a frame of 519 bytes, more than the 518 the ring holds after its end"},
        {"--mem 700 " + P("whole.mm"), 2, "--mem"},
    };
    for (const auto& c : kCases) {
        ToolRun run = Mmtool("check " + c.args);
        EXPECT_EQ(run.status, c.status) << c.args << run.out << run.err;
        // Verdicts on a film go to the standard output and usage errors to the error stream;
        // joining the two lets one table serve both.
        EXPECT_NE((run.out + run.err).find(c.said), std::string::npos) << c.args << ": " << run.out << run.err;
    }
}
