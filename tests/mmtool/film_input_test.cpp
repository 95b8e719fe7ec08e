// Films as authors have them: a video file and a 44.1 kHz stereo WAV made by ffmpeg's own
// sources, encoded, built into a library and played in the game; the recorded frames and
// sound are compared with the source.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/hardware/vga.h"
#include "tests/support/game_files.h"
#include "tools/assets/png_image.h"
#include "tools/film/movie_writer.h"

namespace {

using test_support::TempDir;

using Outcome = test_support::ProgramResult;

using test_support::RunCommand;

Outcome Mmtool(const TempDir& dir, const std::string& args) {
    return test_support::RunTool("mmtool " + args, dir.path());
}

constexpr int kSourceFrames = 20;  // two seconds at 10 frames a second

// Source frame n: two colours across, three down, its blue telling the frame; six colours a
// frame, 120 in all, so that the film's 128 entries hold them exactly.
void MakeVideo(const TempDir& dir, const std::string& name, int width, int height) {
    // The commas inside the expressions are escaped because a bare comma would end the filter. Red
    // is 40 left of the middle and 200 from it on, green is 0, 64 or 128 by thirds of the height,
    // and blue is eight times the frame number, 152 at most. ExpectedPixel repeats this
    // arithmetic, so the two must change together.
    std::string filter = "color=size=" + std::to_string(width) + "x" + std::to_string(height) +
                         ":rate=10,format=rgb24,geq=r='if(gte(X\\,W/2)\\,200\\,40)':"
                         "g='64*floor(Y*3/H)':b='N*8'";
    // FFV1 is lossless, so the film holds the colours of the filter and a difference found later
    // comes from the steps after this one.
    Outcome made = RunCommand({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", filter,
                               "-frames:v", std::to_string(kSourceFrames), "-c:v", "ffv1",
                               dir.File(name)});
    // ASSERT leaves the function with a plain return, so a helper that uses it must return void.
    ASSERT_EQ(made.status, 0) << made.err;
}

// The right channel is half as loud as the left, so a mix to mono differs from either channel, and
// a tool that took just one of them would fail the comparison. The two seconds match the length of
// the film.
void MakeStereoWav(const TempDir& dir, const std::string& name) {
    Outcome made = RunCommand({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                               "sine=frequency=300:sample_rate=44100:duration=2", "-af",
                               "pan=stereo|c0=c0|c1=0.5*c0", "-c:a", "pcm_s16le",
                               dir.File(name)});
    ASSERT_EQ(made.status, 0) << made.err;
}

// The colour the screen shows for a source value: the DAC keeps its top six bits.
uint8_t Shown(int value) { return machine::WidenDacValue(uint8_t(value >> 2)); }

// At frame 3, x 104, y 80 of a 208 x 160 film the source values are 200, 64 and 24, which Shown
// cuts to the six-bit values 50, 16 and 6 before widening them.
std::vector<uint8_t> ExpectedPixel(int frame, int x, int y, int width, int height) {
    return {Shown(x >= width / 2 ? 200 : 40), Shown(64 * (y * 3 / height)), Shown(frame * 8)};
}

// The window of a recorded screen (an indexed or RGBA PNG) at the movie window's place.
std::vector<uint8_t> WindowOf(const PngImage& screen, int left, int top, int width, int height) {
    std::vector<uint8_t> rgb;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            // Counts pixels, not bytes, on a screen 320 wide. The window's corner at (56, 8) is
            // pixel 2616: one index byte there in an indexed picture, or four bytes from 10464 on
            // in an RGBA one, whose alpha is left out.
            size_t at = size_t(y) * 320 + x;
            for (int c = 0; c < 3; ++c)
                rgb.push_back(screen.indexed ? screen.palette[screen.pixels[at] * 3 + c]
                                             : screen.pixels[at * 4 + c]);
        }
    return rgb;
}

// Lists the pixels row by row as three bytes each, the same order as WindowOf, so that the two
// vectors can be compared whole.
std::vector<uint8_t> ExpectedWindow(int frame, int width, int height) {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::vector<uint8_t> p = ExpectedPixel(frame, x, y, width, height);
            rgb.insert(rgb.end(), p.begin(), p.end());
        }
    return rgb;
}

// The source sound as the card plays it, by ffmpeg itself: mono, 8-bit, at the 11111 Hz
// that the time constant for 11000 Hz gives.
Bytes ConvertedSound(const TempDir& dir, const std::string& wav) {
    Outcome made = RunCommand({"ffmpeg", "-loglevel", "error", "-y", "-i", dir.File(wav), "-ac",
                               "1", "-ar", "11111", "-f", "u8", dir.File("expected.u8")});
    EXPECT_EQ(made.status, 0) << made.err;
    return ReadFileBytes(dir.File("expected.u8"));
}

// The first palette chunk's first entry and count (a partial chunk's words).
std::pair<int, int> PaletteChunkRange(const Bytes& movie) {
    // A chunk is a type word, a long with the length of its data, then the data. The step is
    // therefore 6 plus that length: a chunk at 0 with 20 bytes of data puts the next one at 26.
    // The loop ends when fewer than six bytes are left for a chunk's head.
    for (size_t at = 0; at + 6 <= movie.size(); at += 6 + LongAt(movie, at + 2))
        if (WordAt(movie, at) == 49) return {WordAt(movie, at + 6), WordAt(movie, at + 8)};
    // An impossible range, so a movie without a palette chunk fails the comparison instead of
    // passing by chance.
    return {-1, -1};
}

TEST(FilmInput, VideoAndStereoWavPlayInTheGameAsTheSourceShowsThem) {
    TempDir dir;
    MakeVideo(dir, "film.mkv", 208, 160);
    MakeStereoWav(dir, "sound.wav");
    // Half the source's rate, so the movie takes every second source frame and has 10 frames in
    // place of 20.
    Outcome encode = Mmtool(dir, "encode -q --rate 5 --wav " + dir.File("sound.wav") + " -o " +
                                     dir.File("scene1.mm") + " " + dir.File("film.mkv"));
    ASSERT_EQ(encode.status, 0) << encode.err;
    // The game's own entries stay as its pictures set them.
    EXPECT_EQ(PaletteChunkRange(ReadFileBytes(dir.File("scene1.mm"))), std::make_pair(128, 128));
    TempDir game;
    Outcome lib = Mmtool(dir, "lib -o " + game.File("game.lib") + " " + dir.File("scene1.mm"));
    ASSERT_EQ(lib.status, 0) << lib.err;
    // The same object gives the text of the configuration and the name under which the scene
    // script is written, so the two agree.
    test_support::ConfigLines config;
    game.Write("DUSKRA.CFG", test_support::ConfigText(config));
    game.Write(config.scene, "SCENE scene1 1 2000\n;\nSTART scene1\nEND\n");
    test_support::WriteAssetSet(game);

    test_support::ProgramResult run = test_support::RunProgram(
        "game1", game, {"--record", dir.File("frames"), "--audio-out", dir.File("out.wav")});
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    // Every film frame once, in order: 5 a second from a 10-a-second source, so source
    // frames 0, 2, 4, ...
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("frames")))
        pictures.push_back(entry.path());
    // A directory is listed in no set order; sorting by path puts the pictures in the order of
    // their names, which the count below takes as the order of time.
    std::sort(pictures.begin(), pictures.end());
    // The number of the film frame wanted next. It moves on only when a picture matches, so
    // screens before the film and repeats of a frame are passed over, while a missing or misplaced
    // frame stops the count short of 10.
    int next = 0;
    for (const auto& picture : pictures) {
        std::vector<uint8_t> window = WindowOf(ReadPng(picture.string()), 56, 8, 208, 160);
        if (next < kSourceFrames / 2 && window == ExpectedWindow(next * 2, 208, 160)) ++next;
    }
    EXPECT_EQ(next, kSourceFrames / 2);

    // The card plays the sound sample for sample as ffmpeg converts the source.
    const Bytes expected = ConvertedSound(dir, "sound.wav");
    const Bytes heard = ReadFileBytes(dir.File("out.wav"));
    // Two seconds at 11000 Hz are about 22000 samples; the lower bound also makes sure that
    // samples 100 to 199 exist for the search.
    ASSERT_GT(expected.size(), 20000u);
    // The recording may begin before the film does, so a piece of 100 samples from near the start
    // of the expected sound is used to find where it lies.
    auto start = std::search(heard.begin(), heard.end(), expected.begin() + 100,
                             expected.begin() + 200);
    // Has to stop the test here, since the next step counts back from the place found.
    ASSERT_NE(start, heard.end()) << "the film's sound is not in the card's output";
    // Goes back the 100 samples that the search left out, so played[0] lines up with expected[0].
    // The end is clipped to the recording, and the copy is at most as long as the expected sound,
    // which keeps the index below in range.
    Bytes played(start - 100, std::min(heard.end(), start - 100 + long(expected.size())));
    size_t differing = 0;
    for (size_t i = 0; i < played.size(); ++i) differing += played[i] != expected[i];
    // Up to 200 samples may be missing at the end, about 18 ms at 11000 Hz, but those that are
    // there must all be equal.
    EXPECT_GE(played.size(), expected.size() - 200);
    EXPECT_EQ(differing, 0u);

    // The same run recorded as one video file: the same frames, and the sound in it.
    test_support::ProgramResult video =
        test_support::RunProgram("game1", game, {"--record", dir.File("video/play.mkv")});
    ASSERT_EQ(video.status, 0) << video.out << video.err;
    // Passthrough keeps the frames as they are stored, with none repeated or dropped to hold a
    // steady rate. One run writes both the raw pictures and the mono 16-bit sound.
    Outcome decoded = RunCommand({"ffmpeg", "-loglevel", "error", "-y", "-i",
                                  dir.File("video/play.mkv"), "-fps_mode", "passthrough", "-f",
                                  "rawvideo", "-pix_fmt", "rgb24", dir.File("play.rgb"), "-f",
                                  "s16le", "-ac", "1", dir.File("play.pcm")});
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    const Bytes raw = ReadFileBytes(dir.File("play.rgb"));
    // 192000 bytes for each decoded screen, with nothing between one and the next, so the loop can
    // step by this size.
    const size_t screenBytes = 320 * 200 * 3;
    next = 0;
    for (size_t at = 0; at + screenBytes <= raw.size(); at += screenBytes) {
        // Marked as not indexed, so WindowOf reads four bytes a pixel; that is why an alpha of 255
        // is added to every three bytes of raw video.
        PngImage screen{320, 200, false, {}, {}};
        for (size_t i = 0; i < screenBytes; i += 3)
            screen.pixels.insert(screen.pixels.end(), {raw[at + i], raw[at + i + 1], raw[at + i + 2], 255});
        if (next < kSourceFrames / 2 && WindowOf(screen, 56, 8, 208, 160) == ExpectedWindow(next * 2, 208, 160))
            ++next;
    }
    EXPECT_EQ(next, kSourceFrames / 2);
    // Two seconds of the film's sound, at 44100 Hz, among the silence.
    const Bytes pcm = ReadFileBytes(dir.File("play.pcm"));
    size_t sounding = 0;
    // A sample is two bytes and counts as sounding if either is not zero. The few zero samples
    // inside the sine itself fall within the tolerance of 0.1 s, or 4410 samples.
    for (size_t i = 0; i + 1 < pcm.size(); i += 2) sounding += (pcm[i] | pcm[i + 1]) != 0;
    EXPECT_NEAR(double(sounding) / 44100, 2.0, 0.1);
}

// Sixteen encodings, eight layouts by two palettes. Only success and the number of pictures are
// checked, not their colours, since these pictures need not survive the reduction exactly.
TEST(FilmInput, NaturalPicturesEncodeInEveryLayoutTheToolHalvesThemForTheDoubledOnes) {
    TempDir dir;
    Outcome made = RunCommand({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                               "testsrc2=size=320x240:rate=25", "-frames:v", "12", "-c:v", "mpeg4",
                               "-q:v", "3", dir.File("natural.mkv")});
    ASSERT_EQ(made.status, 0) << made.err;
    for (const char* layout : {"raw", "runs", "runs-wide", "runs-double", "masks", "masks-wide",
                               "masks-double", "auto"})
        for (const char* palette : {"game", "full"}) {
            // Gives each pair its own movie and output directory, so that pictures left by one
            // pair cannot satisfy the check of another.
            const std::string name = std::string(layout) + "-" + palette;
            std::string movie = dir.File(name + ".mm");
            Outcome encode = Mmtool(dir, std::string("encode -q --rate 10 --layout ") + layout +
                                             " --palette " + palette + " -o " + movie + " " +
                                             dir.File("natural.mkv"));
            ASSERT_EQ(encode.status, 0) << name << ": " << encode.err;
            Outcome render =
                Mmtool(dir, "render " + movie + " --format png -o " + dir.File("out-" + name));
            ASSERT_EQ(render.status, 0) << name << ": " << render.err;
            // 12 frames at 25 a second shown at 10 a second: 5 frames.
            EXPECT_TRUE(std::filesystem::exists(dir.File("out-" + name + "/00005.png"))) << name;
            EXPECT_FALSE(std::filesystem::exists(dir.File("out-" + name + "/00006.png"))) << name;
        }
}

TEST(FilmInput, FullPaletteKeepsEveryColourOfASmallFilmAtItsOwnSize) {
    TempDir dir;
    MakeVideo(dir, "film.mkv", 64, 48);
    // The rate equals the source's, so all 20 frames are kept, and the size is the source's own,
    // so no scaling mixes the colours.
    Outcome encode = Mmtool(dir, "encode -q --palette full --size 64x48 --rate 10 -o " +
                                     dir.File("a.mm") + " " + dir.File("film.mkv"));
    ASSERT_EQ(encode.status, 0) << encode.err;
    Outcome render = Mmtool(dir, "render " + dir.File("a.mm") + " --format png -o " + dir.File("out"));
    ASSERT_EQ(render.status, 0) << render.err;
    for (int f = 0; f < kSourceFrames; ++f) {
        char name[16];
        // The pictures are numbered from 1 and the source frames from 0, so frame 19 is found in
        // 00020.png.
        std::snprintf(name, sizeof name, "/%05d.png", f + 1);
        PngImage screen = ReadPng(dir.File("out") + name);
        EXPECT_TRUE(WindowOf(screen, 56, 200 - 32 - 48, 64, 48) == ExpectedWindow(f, 64, 48))
            << "frame " << f;
    }
}

TEST(FilmInput, SoundOfAnyRateAndSizeBecomesTheCardsAndBadFilesAreNamed) {
    TempDir dir;
    MakeStereoWav(dir, "sound.wav");
    MakeVideo(dir, "film.mkv", 64, 48);
    Outcome eight = Mmtool(dir, "encode -q --audio-rate 8000 --wav " + dir.File("sound.wav") +
                                    " -o " + dir.File("a.mm") + " " + dir.File("film.mkv"));
    ASSERT_EQ(eight.status, 0) << eight.err;
    Outcome info = Mmtool(dir, "info " + dir.File("a.mm"));
    ASSERT_EQ(info.status, 0);
    // The spaces on both sides keep a longer number that contains 21 from matching.
    EXPECT_NE(info.out.find(" 21 "), std::string::npos) << info.out;

    dir.Write("empty.wav", "");
    dir.Write("junk.avi", "not a film at all");
    // A file that cannot be used ends with status 1, an option that cannot be met with status 2.
    // The last row asks a doubling layout for an odd width, which has no whole half.
    const struct {
        std::string args, message;
        int status;
    } kCases[] = {
        {"--wav " + dir.File("empty.wav") + " " + dir.File("film.mkv"), "empty.wav: cannot be read",
         1},
        {dir.File("junk.avi"), "junk.avi: ", 1},
        {dir.File("missing.avi"), "missing.avi: cannot be read (No such file or directory)", 1},
        {"--audio-rate 44100 " + dir.File("film.mkv"), "--audio-rate 44100", 2},
        {"--layout runs-double --size 65x48 " + dir.File("film.mkv"), "even width and height", 2},
    };
    for (const auto& c : kCases) {
        Outcome run = Mmtool(dir, "encode -q -y -o " + dir.File("b.mm") + " " + c.args);
        EXPECT_EQ(run.status, c.status) << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
        // One line break means one line of message, so nothing else, such as the output of another
        // program, may reach the error stream.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

}  // namespace
