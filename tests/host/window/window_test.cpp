// The real game1 in a window on a virtual X display, against the same game headless.
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

#include "host/picture_layout.h"
#include "host/window_image.h"
#include "tests/host/window/x_display.h"
#include "tests/support/asset_set.h"
#include "tests/support/game_files.h"
#include "tools/film/movie_writer.h"

namespace window_test {
namespace {

using test_support::TempDir;

// A program started in the background with the display and no sound device.
class Child {
public:
    // Forks, and in the child sets the environment and redirects the output before the game
    // replaces the process. The parent's own environment and streams are untouched. The game's
    // output goes to the files "out" and "err" in the given directory, where the tests read it for
    // their failure messages.
    Child(const XDisplay& display, const std::vector<std::string>& args, const TempDir& out) {
        std::vector<std::string> all = {std::string(DUSK_BIN_DIR) + "/game1"};
        all.insert(all.end(), args.begin(), args.end());
        pid_ = fork();
        if (pid_ == 0) {
            setenv("DISPLAY", display.name().c_str(), 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            freopen(out.File("out").c_str(), "w", stdout);
            freopen(out.File("err").c_str(), "w", stderr);
            std::vector<char*> argv;
            for (std::string& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and stream buffers
            // copied from the test process, and 127 then shows up as the exit status.
            _exit(127);
        }
    }
    ~Child() {
        // A process that has been waited for is gone and its number may belong to another one, so
        // it must not be signalled again. Otherwise the child is killed and reaped, so that a test
        // that returns early leaves nothing running.
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    void Interrupt() const { kill(pid_, SIGINT); }
    // The exit status, or -1 when it did not end in time (it is then killed).
    int Wait(double seconds) {
        // Polls every 20 ms without blocking. A timeout leaves the child running, so Wait can be
        // called again; once the child has ended, later calls return the remembered status at
        // once. The killing is left to the destructor.
        for (double waited = 0; waited < seconds && !waited_; waited += 0.02) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                waited_ = true;
                // An end by a signal also gives -1, the same value as a timeout.
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return waited_ ? status_ : -1;
    }

private:
    pid_t pid_ = -1;
    bool waited_ = false;
    int status_ = -1;
};

// A game whose one scene shows the same picture for 20 s: a stripe pattern in 8 x 8.
void WriteStillGame(const TempDir& dir) {
    test_support::ConfigLines config;
    dir.Write("DUSKRA.CFG", test_support::ConfigText(config));
    dir.Write(config.scene, "SCENE scene1 1 600\n;\nSTART scene1\nEND\n");
    MovieHeaderFields header;
    header.frameCount = 600;
    header.rateCode = 0x001E;
    header.width = 8;
    header.height = 8;
    header.types = {2, 48};
    Bytes stream;
    AppendChunk(stream, 0, HeaderChunkData(header));
    uint8_t colours[768];
    // The remainder keeps each component within 0 to 63, the range of a six-bit DAC entry.
    for (int i = 0; i < 768; ++i) colours[i] = uint8_t((i * 7) % 64);
    AppendChunk(stream, 48, FullPaletteData(colours));
    Bytes frame(64);
    // Each row runs 20, 29, 38 and so on up to 83, so the columns differ and a shift or a wrong
    // scale sideways shows up.
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint8_t(20 + i % 8 * 9);
    for (int f = 0; f < 600; ++f) AppendChunk(stream, 2, frame);
    // The library entry is named after the scene in the script above, with .mm added.
    WriteFileBytes(dir.File(config.library), BuildLibrary({{"scene1.mm", stream}}));
    test_support::WriteAssetSet(dir);
}

// A recorded PNG as a frame: its colours become DAC entries again.
machine::VgaFrame ReadRecordedFrame(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    machine::VgaFrame frame;
    // A file that cannot be opened as a PNG gives a default frame, not a failure here; the
    // comparison in the caller has to notice it.
    if (!png_image_begin_read_from_file(&image, path.c_str())) return frame;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr);
    // Indexes are handed out in the order the colours first appear, so they need not be the game's
    // own. That does not matter for a comparison of composed colours. An index is one byte, which
    // leaves room for 256 different colours.
    std::map<uint32_t, uint8_t> indexes;
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        uint32_t colour = uint32_t(rgb[i * 3]) << 16 | uint32_t(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
        auto [at, added] = indexes.emplace(colour, uint8_t(indexes.size()));
        // Eight bits a component go back to six: 255 becomes 63, and 130 becomes 32.
        if (added)
            for (int c = 0; c < 3; ++c) frame.dac[at->second * 3 + c] = uint8_t(rgb[i * 3 + c] >> 2);
        frame.pixels[i] = at->second;
    }
    return frame;
}

// The last frame recorded before `ms` of virtual time (the way out fades the picture to
// black after that).
std::string RecordedBefore(const std::string& dir, long ms) {
    // The file name without its extension is read as the time in milliseconds, so the directory
    // must hold nothing but recorded frames: std::stol throws on a name that does not start with a
    // number.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (std::stol(entry.path().stem().string()) < ms) names.push_back(entry.path().string());
    // The sort goes by text, which is order of time as long as the numbers are written with equal
    // width.
    std::sort(names.begin(), names.end());
    return names.empty() ? "" : names.back();
}

// How many of the window's pixels differ from `frame` composed with `layout`.
int DifferingPixels(const std::vector<uint32_t>& shown, const machine::VgaFrame& frame,
                    const host::PictureLayout& layout) {
    host::WindowImage expected;
    expected.Compose(frame, layout);
    int differing = 0;
    for (int y = 0; y < layout.window.height; ++y)
        for (int x = 0; x < layout.window.width; ++x)
            differing += shown[size_t(y) * layout.window.width + x] != expected.Pixel(x, y);
    return differing;
}

// The trace's events without their times.
std::vector<std::string> Events(const std::string& trace) {
    // Cuts each line after its first space. In a line without one, find gives npos, and npos + 1
    // wraps to 0, so the line is kept whole.
    std::vector<std::string> events;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);)
        events.push_back(line.substr(line.find(' ') + 1));
    return events;
}

class GameWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display_.Ready()) GTEST_SKIP() << "no virtual X display (Xvfb and xdotool)";
        WriteStillGame(game_);
        // The host pointer starts away from where the window will be.
        display_.XDoTool("mousemove 0 0");
    }
    // The frame the game shows headless 2.5 s in, as the window should show it then.
    void HeadlessFrame(machine::VgaFrame* frame) {
        TempDir frames;
        test_support::ProgramResult headless = test_support::RunProgram(
            "game1", game_, {"--record", frames.path().string(), "--until", "2500"});
        ASSERT_EQ(headless.status, 0) << headless.err;
        *frame = ReadRecordedFrame(RecordedBefore(frames.path().string(), 2500));
    }
    XDisplay display_;
    TempDir game_, out_;
};

TEST_F(GameWindow, ShowsTheHeadlessScanOutScaledTheSameWay) {
    machine::VgaFrame expectedFrame;
    ASSERT_NO_FATAL_FAILURE(HeadlessFrame(&expectedFrame));

    Child game(display_, {"--dir", game_.path().string(), "--scale", "2", "--border", "6"}, out_);
    unsigned long window = display_.WaitForWindow("game1", 10);
    ASSERT_NE(window, 0u) << out_.Read("err");
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    int width = 0, height = 0;
    std::vector<uint32_t> shown = display_.Capture(window, &width, &height);
    game.Interrupt();
    EXPECT_EQ(game.Wait(10), 0) << out_.Read("err");

    ASSERT_EQ(width, 652);  // 2 x 320 and the border
    ASSERT_EQ(height, 492);  // 2 x 240 and the border
    EXPECT_EQ(DifferingPixels(shown, expectedFrame, host::CentredLayout({width, height}, 2,
                                                                        host::Aspect::k4x3, 6)),
              0);
    EXPECT_EQ(shown[0], 0xFFFFFFu);  // the border
}

// Full screen, asked for at the start or with the key, where the X server may not give the
// window the whole screen (no window manager): the picture is laid out for the size the
// window really has, never cropped.
TEST_F(GameWindow, FullScreenShowsThePictureWholeAtTheWindowsRealSize) {
    machine::VgaFrame expectedFrame;
    ASSERT_NO_FATAL_FAILURE(HeadlessFrame(&expectedFrame));

    for (const char* key : {"F11", "alt+Return", ""}) {
        SCOPED_TRACE(*key ? key : "--fullscreen");
        TempDir out;
        std::vector<std::string> args = {"--dir", game_.path().string(), "--border", "6"};
        args.push_back(*key ? "--scale" : "--fullscreen");
        if (*key) args.push_back("2");
        Child game(display_, args, out);
        unsigned long window = display_.WaitForWindow("game1", 10);
        ASSERT_NE(window, 0u) << out.Read("err");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (*key) display_.XDoTool("key --window " + std::to_string(window) + " " + key);
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        int width = 0, height = 0;
        std::vector<uint32_t> shown = display_.Capture(window, &width, &height);
        game.Interrupt();
        EXPECT_EQ(game.Wait(10), 0) << out.Read("err");

        ASSERT_FALSE(shown.empty());
        uint32_t scale = host::LargestScale({width, height}, host::Aspect::k4x3, 6);
        EXPECT_EQ(DifferingPixels(shown, expectedFrame,
                                  host::CentredLayout({width, height}, scale,
                                                      host::Aspect::k4x3, 6)),
                  0)
            << width << "x" << height;
    }
}

TEST_F(GameWindow, ClickInTheWindowGivesTheTraceOfTheSameClickInAScript) {
    // The last argument is the input script, which holds the same click that the window gets
    // below.
    test_support::ProgramResult headless =
        test_support::RunProgram("game1", game_, {"--until", "2500"}, "1500 click 100 60\n");
    ASSERT_EQ(headless.status, 0) << headless.err;

    Child game(display_, {"--dir", game_.path().string(), "--scale", "2", "--aspect", "1:1",
                          "--trace", out_.File("trace")}, out_);
    unsigned long window = display_.WaitForWindow("game1", 10);
    ASSERT_NE(window, 0u) << out_.Read("err");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // past the start-up fade
    // Picture pixel (100, 60) at scale 2.
    display_.XDoTool("mousemove --window " + std::to_string(window) + " 201 121 click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    game.Interrupt();
    EXPECT_EQ(game.Wait(10), 0) << out_.Read("err");
    // The real click comes at whatever moment the window run has reached, so the times differ and
    // only the events can be equal.
    EXPECT_EQ(Events(out_.Read("trace")), Events(headless.trace));
    // Without this, two traces that both missed the click would pass as equal.
    EXPECT_NE(headless.trace.find("shot 100 60"), std::string::npos) << headless.trace;
}

TEST_F(GameWindow, FatalMessageIsAlsoShownInABoxOverTheWindow) {
    // With this file gone the game has to give up with its fatal message.
    std::filesystem::remove(game_.path() / "game.scn");
    Child game(display_, {"--dir", game_.path().string()}, out_);
    unsigned long window = display_.WaitForWindow("game1", 10);
    ASSERT_NE(window, 0u) << out_.Read("err");
    // The box is the window that comes up over the game's; its button is at the bottom.
    unsigned long box = 0;
    // Up to 100 tries of 50 ms, about five seconds. The last window in the list is taken for the
    // box, provided that it is not the game's own.
    for (int tries = 0; tries < 100 && !box; ++tries) {
        std::vector<unsigned long> windows = display_.Windows("");
        if (windows.size() > 1 && windows.back() != window) box = windows.back();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(box, 0u) << out_.Read("err");
    int width = 0, height = 0;
    display_.Capture(box, &width, &height);
    // The exact place of the button is not known, so clicks go down the middle of the lower half
    // in steps of 8 pixels. Wait(0.1) gives the game time to react to each click and ends the loop
    // once the process has exited.
    for (int y = height / 2; y < height && game.Wait(0.1) == -1; y += 8)
        display_.XDoTool("mousemove --window " + std::to_string(box) + " " +
                         std::to_string(width / 2) + " " + std::to_string(y) + " click 1");
    // If the game ended during the clicks, this returns the status kept from then.
    EXPECT_EQ(game.Wait(5), 1);
    EXPECT_NE(out_.Read("out").find("Cannot open file game.scn"), std::string::npos) << out_.Read("out");
}

// P stops the game's time: a run to 3 s of virtual time paused for 2 s takes 5 s or more
// (and the watchdog, which ends a game whose time stands still for a second, lets it be).
// While paused the window shows the sign over the picture; going on, the same picture again.
TEST_F(GameWindow, PauseKeyHoldsVirtualTimeAndShowsTheSignInTheWindowOnly) {
    auto started = std::chrono::steady_clock::now();
    Child game(display_, {"--dir", game_.path().string(), "--scale", "1", "--until", "3000"}, out_);
    unsigned long window = display_.WaitForWindow("game1", 10);
    ASSERT_NE(window, 0u) << out_.Read("err");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // past the start-up fade
    int width = 0, height = 0;
    std::vector<uint32_t> before = display_.Capture(window, &width, &height);
    display_.XDoTool("key --window " + std::to_string(window) + " p");
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    std::vector<uint32_t> paused = display_.Capture(window, &width, &height);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    display_.XDoTool("key --window " + std::to_string(window) + " p");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<uint32_t> after = display_.Capture(window, &width, &height);
    EXPECT_EQ(game.Wait(10), 0) << out_.Read("err");
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(seconds, 5.0);

    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 240);
    EXPECT_EQ(after, before);
    // The sign: a black band across the middle with white letters, the rest as it was.
    int changedRows = 0, white = 0;
    for (int y = 0; y < height; ++y) {
        bool changed = false;
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = paused[size_t(y) * width + x];
            changed = changed || pixel != before[size_t(y) * width + x];
            white += pixel == 0xFFFFFFu;
        }
        changedRows += changed;
        if (changed) {
            EXPECT_GE(y, 100) << "row " << y;
            EXPECT_LT(y, 140) << "row " << y;
        }
    }
    EXPECT_GT(changedRows, 10);
    EXPECT_GT(white, 100);
}

TEST_F(GameWindow, ScaleTooLargeForTheDesktopGivesWayToTheLargestThatFits) {
    Child game(display_, {"--dir", game_.path().string(), "--scale", "16"}, out_);
    unsigned long window = display_.WaitForWindow("game1", 10);
    ASSERT_NE(window, 0u) << out_.Read("err");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int width = 0, height = 0;
    display_.Capture(window, &width, &height);
    game.Interrupt();
    EXPECT_EQ(game.Wait(10), 0) << out_.Read("err");
    EXPECT_EQ(width, 1280);  // 4 x 320 on the display of 1280 x 1024
    EXPECT_EQ(height, 960);
    EXPECT_EQ(out_.Read("err"),
              "game1: scale 16 does not fit the desktop (1280x1024): taking scale 4\n");
}

// Another client destroys the window (XDestroyWindow, no polite close): the game ends as
// its close button ends it, running or paused, and never waits for a key nobody can press.
TEST_F(GameWindow, WindowDestroyedFromOutsideEndsTheGameAsClosingItDoes) {
    for (bool paused : {false, true}) {
        TempDir out;
        Child game(display_, {"--dir", game_.path().string(), "--trace", out.File("trace")}, out);
        unsigned long window = display_.WaitForWindow("game1", 10);
        ASSERT_NE(window, 0u) << out.Read("err");
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // past the start-up fade
        if (paused) {
            display_.XDoTool("key --window " + std::to_string(window) + " p");
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        display_.XDoTool("windowclose " + std::to_string(window));
        EXPECT_EQ(game.Wait(10), 0) << "paused " << paused << ": " << out.Read("err");
        EXPECT_EQ(out.Read("err"), "") << "paused " << paused;
        std::vector<std::string> events = Events(out.Read("trace"));
        ASSERT_FALSE(events.empty()) << "paused " << paused;
        EXPECT_EQ(events.back(), "exit 0") << "paused " << paused;
    }
}

// The X server goes away: nothing can be shown any more, so the game ends at once and says why.
TEST_F(GameWindow, DisplayLostWhileTheGameRunsEndsWithStatusFiveAndOneLine) {
    Child game(display_, {"--dir", game_.path().string()}, out_);
    ASSERT_NE(display_.WaitForWindow("game1", 10), 0u) << out_.Read("err");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::string name = display_.name();
    display_.Stop();
    EXPECT_EQ(game.Wait(10), 5) << out_.Read("err");
    EXPECT_EQ(out_.Read("err"), "game1: lost the display " + name + ": ending\n");
}

// Needs no virtual display, so it stands outside the fixture and is not skipped where the X tools
// are absent.
TEST(GameWindowRefused, DisplayThatCannotBeOpenedEndsWithStatusTwoAndSaysSo) {
    TempDir game, out;
    WriteStillGame(game);
    pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", ":1999", 1);  // no server there
        // These two could lead SDL to another display system or driver, and the game would then
        // open a window after all.
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        freopen(out.File("err").c_str(), "w", stderr);
        std::string program = std::string(DUSK_BIN_DIR) + "/game1";
        execl(program.c_str(), "game1", "--dir", game.path().c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit status has a meaning only after a normal exit, so this is asserted before it is
    // read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(out.Read("err").find("game1: cannot open the display"), std::string::npos)
        << out.Read("err");
}

// Three seconds of film with sound: a 500 Hz tone for a second, a second of the card's
// silence, the tone again.
void WriteSoundGame(const TempDir& dir) {
    test_support::ConfigLines config;
    dir.Write("DUSKRA.CFG", test_support::ConfigText(config));
    dir.Write(config.scene, "SCENE scene1 1 90\n;\nSTART scene1\nEND\n");
    test_support::WriteAssetSet(dir);
    MovieHeaderFields header;
    header.frameCount = 90;
    header.rateCode = 0x001E;
    header.width = 8;
    header.height = 8;
    header.types = {2, 48, 22};
    Bytes stream;
    AppendChunk(stream, 0, HeaderChunkData(header));
    uint8_t colours[768] = {};
    AppendChunk(stream, 48, FullPaletteData(colours));
    constexpr int kPerFrame = 367;  // 11000 samples a second over 30 frames
    // Frames 0 to 29 and 60 to 89 carry the tone, frames 30 to 59 the silence value 128. The
    // sample index runs on across frames, so the wave has no break at their borders. It changes
    // sides every 11 samples, a full wave of 22, which is about 500 Hz at 11010 samples a second.
    for (int f = 0; f < 90; ++f) {
        Bytes sound(kPerFrame, 128);
        if (f < 30 || f >= 60)
            for (int i = 0; i < kPerFrame; ++i)
                sound[i] = uint8_t((f * kPerFrame + i) / 11 % 2 ? 228 : 28);
        AppendChunk(stream, 22, sound);
        AppendChunk(stream, 2, Bytes(64, uint8_t(f)));
    }
    WriteFileBytes(dir.File(config.library), BuildLibrary({{"scene1.mm", stream}}));
    test_support::WriteAssetSet(dir);
}

// Loudness in windows of 50 ms: true where the sound is well above silence.
std::vector<bool> Envelope(const std::vector<double>& samples, int rate) {
    std::vector<bool> loud;
    // A twentieth of a second. The rate must be at least 20, or the window would be empty and the
    // loop would not advance. Samples left over at the end that do not fill a window are dropped.
    const size_t window = size_t(rate) / 20;
    for (size_t at = 0; at + window <= samples.size(); at += window) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i) sum += samples[i] * samples[i];
        // The mean square of the tone, 100 / 128 in height, is about 0.61, and silence gives 0, so
        // 0.05 separates them with room to spare.
        loud.push_back(sum / double(window) > 0.05);
    }
    return loud;
}

// The windows from the first loud one to the last, as runs of loud and quiet lengths.
std::vector<int> Runs(const std::vector<bool>& loud) {
    std::vector<int> runs;
    auto first = std::find(loud.begin(), loud.end(), true);
    // base() of the reverse iterator points just past the last loud window. Quiet, loud, loud,
    // quiet, loud, quiet gives the runs 2, 1, 1.
    auto last = std::find(loud.rbegin(), loud.rend(), true).base();
    // Compared with < because without a loud window first is the end and last the beginning; the
    // result is then empty.
    for (auto it = first; it < last;) {
        auto end = std::find(it, last, !*it);
        runs.push_back(int(end - it));
        it = end;
    }
    return runs;
}

TEST(GameSound, WithoutASoundDeviceTheGamePlaysSilentlyAfterOneWarning) {
    // An unknown driver, and ALSA asked for a card that is not there (its library's own
    // complaints must not reach standard error).
    const struct {
        const char* driver;
        const char* device;
    } kCases[] = {{"none-such", ""}, {"alsa", "hw:77"}};
    for (const auto& c : kCases) {
        TempDir game, out;
        WriteSoundGame(game);
        pid_t child = fork();
        if (child == 0) {
            // The dummy video driver opens no real window, so this runs without a display.
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", c.driver, 1);
            setenv("AUDIODEV", c.device, 1);
            freopen(out.File("err").c_str(), "w", stderr);
            std::string program = std::string(DUSK_BIN_DIR) + "/game1";
            execl(program.c_str(), "game1", "--dir", game.path().c_str(), "--speed", "fast",
                  "--until", "4000", "--trace", out.File("trace").c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << c.driver;
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.driver;
        std::string err = out.Read("err");
        // Position 0: the warning has to be the very start of standard error. With the count of
        // one line below, nothing may come before or after it.
        EXPECT_EQ(err.find("game1: no sound device ("), 0u) << c.driver << ": " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.driver << ": " << err;
        EXPECT_NE(out.Read("trace").find("scene scene1"), std::string::npos) << c.driver;
    }
}

TEST(GameSound, DeviceOutputHoldsTheCardsSoundAtTheDevicesRate) {
    TempDir game, out;
    WriteSoundGame(game);
    auto started = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // SDL's disk driver writes what a device would play to the file named next, so the mixed
        // output can be read back.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out.File("device.raw").c_str(), 1);
        freopen(out.File("out").c_str(), "w", stdout);
        freopen(out.File("err").c_str(), "w", stderr);
        std::string program = std::string(DUSK_BIN_DIR) + "/game1";
        execl(program.c_str(), "game1", "--dir", game.path().c_str(), "--until", "4000",
              "--audio-out", out.File("card.wav").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Taken around the whole process, so start-up counts too; the tolerance of a second below has
    // to cover that.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << out.Read("err");

    std::string wav = out.Read("card.wav");
    ASSERT_GT(wav.size(), 44u);
    // Three bytes of the little-endian rate are enough for rates below 16777216.
    const int cardRate = int(uint8_t(wav[24]) | uint8_t(wav[25]) << 8 | uint8_t(wav[26]) << 16);
    std::vector<double> card;
    for (size_t i = 44; i < wav.size(); ++i) card.push_back((uint8_t(wav[i]) - 128) / 128.0);
    // Signed 16-bit samples, low byte first. Dividing by 0.8 takes back the mixer's scaling, so
    // both recordings have the same height and one threshold in Envelope serves for both.
    std::string raw = out.Read("device.raw");
    std::vector<double> device;
    for (size_t i = 0; i + 1 < raw.size(); i += 2)
        device.push_back(int16_t(uint8_t(raw[i]) | uint8_t(raw[i + 1]) << 8) / 32768.0 / 0.8);

    // The device took its samples at its own rate all along: about 48000 a second.
    EXPECT_NEAR(double(device.size()) / 48000.0, seconds, 1.0) << "device samples " << device.size();
    // Tone, silence, tone: the same lengths in both, to two windows of 50 ms (the windows
    // of the two do not begin at the same moment).
    std::vector<int> cardRuns = Runs(Envelope(card, cardRate));
    std::vector<int> deviceRuns = Runs(Envelope(device, 48000));
    // Asserted, because the loop below reads three runs from each.
    ASSERT_EQ(cardRuns.size(), 3u) << ::testing::PrintToString(cardRuns);
    ASSERT_EQ(deviceRuns.size(), 3u) << ::testing::PrintToString(deviceRuns);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(deviceRuns[i], cardRuns[i], 2) << i;
    // 20 windows of 50 ms. This ties the card's recording to the film itself, while the loop above
    // compares the two recordings with each other.
    EXPECT_NEAR(cardRuns[0], 20, 2);  // one second
}

}  // namespace
}  // namespace window_test
