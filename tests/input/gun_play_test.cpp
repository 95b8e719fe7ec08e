// guncal and the games played with the two light guns, run as programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/program_run.h"

namespace {

using test_support::ProgramResult;
using test_support::RunProgram;
using test_support::TempDir;

// Fills the test's directory with the sample game. copy_file throws when the target exists, so
// this runs before guncal or Write puts a file there.
void CopySample(const TempDir& dir) {
    std::string sample = std::string(DUSK_BIN_DIR) + "/../sample/game1";
    for (const auto& entry : std::filesystem::directory_iterator(sample))
        std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
}

// The sample's configuration with another device letter.
void UseDevice(const TempDir& dir, char letter) {
    std::string config = dir.Read("DUSKRA.CFG");
    // Looks for a line that holds M alone; the match begins at the line break before it, so the
    // letter is two characters on.
    size_t device = config.find("\r\nM\r\n");
    // A failed ASSERT leaves this function, not the test that called it; the test goes on with the
    // failure recorded.
    ASSERT_NE(device, std::string::npos);
    config[device + 2] = letter;
    dir.Write("DUSKRA.CFG", config);
}

// Counts matches that do not overlap, by walking the regex iterator to its end.
int Count(const std::string& text, const std::regex& pattern) {
    return int(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern),
                             std::sregex_iterator()));
}

TEST(Guncal, AutomaticGunCalibrationWritesGunCfg) {
    TempDir dir;
    ProgramResult r = RunProgram("guncal", dir, {"gun", "--auto"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string config = dir.Read("GUN.CFG");
    // rfind with position 0 can match at the start alone, so this checks how the file begins.
    EXPECT_EQ(config.rfind("TotalGuns=1\r\nPort=0x378\r\ndelay_for_first1=-", 0), 0u) << config;
    EXPECT_NE(config.find("scan_width1=631.99"), std::string::npos) << config;
}

TEST(Guncal, AutomaticBoardCalibrationCentresTheShot) {
    TempDir dir;
    ProgramResult r = RunProgram("guncal", dir, {"board", "--auto"});
    ASSERT_EQ(r.status, 0) << r.err;
    // A shot at the middle read 2 pixels right with the default x offset of 18: a tic is 4.
    EXPECT_EQ(dir.Read("lightgun.cal"),
              "x offset A: 20\r\ny offset A: 1\r\nx offset B: 18\r\ny offset B: 1\r\n"
              "gun polarity: 1\r\nIRQ number: 5\r\naddress block: 4\r\n");
}

// The same report is asked for twice: to standard output its lines end in \n, and over the serial
// port in \n\r, with standard output left empty.
TEST(Guncal, ReportGoesToStandardOutputOrThroughCom1ToAFile) {
    TempDir dir;
    ProgramResult r = RunProgram("guncal", dir, {"report"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("tl: 35\nbl: 447\nlines per char: 8 \n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("x min: 0\tx max: 320\ny min: 0\ty max: 192\n"), std::string::npos);
    // No calibration has been written in this directory, and the error output has to mention the
    // defaults.
    EXPECT_NE(r.err.find("defaults"), std::string::npos);

    ProgramResult serial =
        RunProgram("guncal", dir, {"--com1", dir.File("com1.txt"), "report", "serial"});
    EXPECT_EQ(serial.status, 0) << serial.err;
    EXPECT_EQ(serial.out, "");
    EXPECT_EQ(dir.Read("com1.txt").rfind("tl: 35\n\rbl: 447\n\r", 0), 0u);
}

TEST(Guncal, UnknownTaskGivesTheUsage) {
    TempDir dir;
    ProgramResult r = RunProgram("guncal", dir, {"frob"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Usage: guncal gun|board|report"), std::string::npos);
}

// The sample's town opens at about 9 s; its stable stands at 64..175 x 32..71 for five seconds.
const char kShotsAtTheTarget[] =
    "9600 move 120 52\n9600 press left\n9650 release left\n11000 quit\n";

// guncal and game1 share one directory, so the calibration has to be written before the game
// starts. The aim, 120 52, lies well inside the stable, and 9600 ms is soon after the town opens.
TEST(GunPlay, PrinterPortGunHitsTheTarget) {
    TempDir dir;
    CopySample(dir);
    ASSERT_EQ(RunProgram("guncal", dir, {"gun", "--auto"}).status, 0);
    UseDevice(dir, 'G');
    ProgramResult r = RunProgram("game1", dir, {}, kShotsAtTheTarget);
    // The position may be one pixel off either way on both axes, but the pull, held for 50 ms,
    // must give exactly one shot.
    EXPECT_EQ(Count(r.trace, std::regex(R"(shot (119|120|121) (51|52|53) zone scene28_1)")), 1)
        << r.trace << r.out;
}

TEST(GunPlay, LightGunBoardHitsTheTarget) {
    TempDir dir;
    CopySample(dir);
    ASSERT_EQ(RunProgram("guncal", dir, {"board", "--auto"}).status, 0);
    UseDevice(dir, 'L');
    ProgramResult r = RunProgram("game1", dir, {}, kShotsAtTheTarget);
    // The board may be two pixels off across, 118..122, and must read the line exactly.
    EXPECT_EQ(Count(r.trace, std::regex(R"(shot (118|119|120|121|122) 52 zone scene28_1)")), 1)
        << r.trace << r.out;
}

// Settings that no calibration writes: the printer-port gun is not installed, the board
// does not open and no scene plays.
TEST(GunPlay, DamagedCalibrationKeepsEitherGunFromPlaying) {
    // The texts spoil the file in different ways: a bare 70 and a negative width, a width of 1e9
    // where calibration gives about 632, an x offset of 30000, and an interrupt number of 12.
    const struct {
        char device;
        const char* file;
        const char* text;
    } kCases[] = {
        {'G', "GUN.CFG", "TotalGuns=1\n70\nscan_width1=-22\n"},
        {'G', "GUN.CFG",
         "TotalGuns=1\nPort=0x378\ndelay_for_first1=-22120\nscan_width1=1e9\n"
         "wrap_val1=10827\n"},
        {'L', "lightgun.cal", "x offset A: 30000\n"},
        {'L', "lightgun.cal", "IRQ number: 12\n"},
    };
    for (const auto& c : kCases) {
        TempDir dir;
        CopySample(dir);
        UseDevice(dir, c.device);
        // Written after the sample is copied, so the damaged text is what the game finds.
        dir.Write(c.file, c.text);
        ProgramResult r = RunProgram("game1", dir, {}, kShotsAtTheTarget);
        EXPECT_EQ(r.trace.find(" scene "), std::string::npos) << c.text << r.trace;
        // The exit status and the message are checked for the printer-port gun alone; for the
        // board the test rests on no scene showing in the trace.
        if (c.device == 'G') {
            EXPECT_EQ(r.status, 1) << c.text;
            EXPECT_NE(r.out.find("Player 1 gun not installed\n"), std::string::npos) << r.out;
        }
    }
}

// In the first scene: six shots empty the gun; a pull aimed off the screen loads it again.
std::string EmptyReloadShoot() {
    std::string script;
    // Seven pulls, one more than the gun holds, start 250 ms apart from 1700 to 3200 ms. Each is
    // released after 120 ms, before the next begins.
    for (int i = 0; i < 7; ++i) {
        int ms = 1700 + i * 250;
        script += std::to_string(ms) + " move 200 60\n" + std::to_string(ms) + " press left\n" +
                  std::to_string(ms + 120) + " release left\n";
    }
    // The right button stands for the pull aimed off the screen. It comes after the last release
    // at 3320 ms and before the closing shot at 3900 ms.
    script += "3500 press right\n3620 release right\n";
    script += "3900 move 200 60\n3900 press left\n4020 release left\n4300 quit\n";
    return script;
}

TEST(GunPlay, PullAimedOffTheScreenReloadsEitherGun) {
    for (char device : {'G', 'L'}) {
        TempDir dir;
        CopySample(dir);
        ASSERT_EQ(RunProgram("guncal", dir, {device == 'G' ? "gun" : "board", "--auto"}).status, 0);
        UseDevice(dir, device);
        ProgramResult r = RunProgram("game1", dir, {}, EmptyReloadShoot());
        // Captures the word after the two coordinates, which tells what became of the shot.
        std::regex shot(R"(\d+ shot \d+ \d+ (\w+))");
        std::string kinds;
        for (auto it = std::sregex_iterator(r.trace.begin(), r.trace.end(), shot);
             it != std::sregex_iterator(); ++it)
            kinds += (*it)[1].str() + " ";
        // Six shots, the seventh pull on an empty gun, then a shot again after the reload. The
        // reloading pull itself adds no word; had it failed, the last word would not be a miss.
        EXPECT_EQ(kinds, "miss miss miss miss miss miss empty miss ") << device << "\n" << r.trace;
    }
}

}  // namespace
