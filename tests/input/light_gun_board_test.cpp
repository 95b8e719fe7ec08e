/*
 * Runs the light-gun board code on an emulated PC, from probing the video timing and reading the
 * calibration file to start, shot and stop. A shot is made by polling: LightGunTrigger takes
 * lgState from 0 to 1 when the trigger is pulled, to 2 once the measurement is taken or given up,
 * and back to 0 after a long enough release. The tests set the aim and trigger on the machine and
 * then look at the shared globals lightGun, lgState and deviceReady. A test that shoots twice must
 * release in between, since a new measurement starts only from state 0.
 */
#include "input/board_gun.h"

#include "base/run_flags.h"
#include "draw/palette_registers.h"
#include "input/board_gun_calibration.h"
#include "input/board_gun_config.h"
#include "machine/hardware/pic.h"
#include "machine/hardware/vga.h"
#include "movie/playback_clock.h"
#include "tests/support/gun_fixture.h"

class LightGunBoardTest : public GunTest {
protected:
    using GunTest::GunTest;

    // Light-gun start with the defaults written to lightgun.cal.
    void StartWithDefaults() {
        // A null name loads the defaults into lightGun, so the file written next holds them for
        // LightGunStart to open.
        ASSERT_EQ(LightGunReadCal(nullptr), 0);
        ASSERT_EQ(LightGunWriteCal(kLightGunCalName), 0);
        LightGunStart();
        ASSERT_EQ(deviceReady, 1);
    }
    // Polls the trigger from the pull until the measurement is taken; gives its result.
    int16_t Shoot(int16_t* x, int16_t* y) {
        Trigger(true);
        int16_t fired = LightGunTrigger(x, y);
        EXPECT_EQ(fired, 0);  // the first poll only arms the board
        EXPECT_EQ(lgState, 1);
        // The poll limit turns a state stuck at 1 into a failed check instead of an endless loop.
        // The last poll made is the one that left state 1, so fired holds the result of the
        // measurement.
        for (int poll = 0; poll < 200000 && lgState == 1; ++poll) fired = LightGunTrigger(x, y);
        EXPECT_EQ(lgState, 2);
        return fired;
    }
    // The trigger released for longer than the release delay.
    void Release() {
        Trigger(false);
        // The unsigned difference stays right even if the clock wraps. 150000 units leave a margin
        // over the 121331 that HeldTriggerWaitsForARelease finds sufficient.
        uint32_t start = MovieClock();
        int16_t x, y;
        while (MovieClock() - start < 150000) LightGunTrigger(&x, &y);
        // The last poll in the loop may have come just before the time was up; this one surely
        // comes after it.
        LightGunTrigger(&x, &y);
        EXPECT_EQ(lgState, 0);
    }
};

TEST_F(LightGunBoardTest, ProbeReadsTheTimingOfThe320By200Mode) {
    ASSERT_EQ(LightGunProbeVideo(), 0);
    EXPECT_EQ(lightGun.mode, 0x13);
    EXPECT_EQ(lightGun.tl, 35);
    EXPECT_EQ(lightGun.bl, 447);
    // 100 characters of 8 dot clocks make a line of 800 clocks. The 320 pixels at 2 clocks each
    // fill 640 of them, and the rest is border and blanking.
    EXPECT_EQ(lightGun.hTotal, 100);
    EXPECT_EQ(lightGun.dotClocksPerChar, 8);
    EXPECT_EQ(lightGun.masterClocksPerChar, 1);
    EXPECT_EQ(lightGun.dotClocksPerPixel, 2);
    // The 200 rows are each scanned twice, which gives 400 picture lines within the frame.
    EXPECT_EQ(lightGun.verticalScale, 2);
    EXPECT_EQ(lightGun.xMax, 320);
    EXPECT_EQ(lightGun.yMax, 192);
}

TEST_F(LightGunBoardTest, DefaultCalibrationReportsTheAimedPointToATic) {
    StartWithDefaults();
    EXPECT_EQ(lightGun.dotClocksPerTic, 4);
    FillScreen(0);  // the whitened palette lights even a black picture
    // x is counted in tics of four pixels; y to the row.
    for (int y : {0, 1, 50, 96, 143, 191, 192}) {
        for (int x : {0, 1, 2, 3, 100, 161, 250, 318, 319}) {
            Aim(x, y);
            int16_t sx = -1, sy = -1;
            ASSERT_EQ(Shoot(&sx, &sy), 1) << x << "," << y;
            // Aiming at column 100 may give 99 to 102, while the row has to match exactly.
            EXPECT_GE(sx, x - 1) << x << "," << y;
            EXPECT_LE(sx, x + 2) << x << "," << y;
            EXPECT_EQ(sy, y) << x << "," << y;
            // Without the release lgState would stay 2, and the next Shoot could not arm the
            // board.
            Release();
        }
    }
    // None of the 63 hits may leave a weapon-down behind.
    EXPECT_EQ(LightGunWeaponDown(), 0);
}

TEST_F(LightGunBoardTest, PaletteIsWhiteForTheMeasurementAndRestoredAfter) {
    StartWithDefaults();
    // An unusual colour, so that finding it again later proves a restore and not a reload of some
    // standard palette.
    machine_.vga()->SetDacEntry(7, {1, 2, 3});
    Aim(100, 100);
    Trigger(true);
    int16_t x, y;
    LightGunTrigger(&x, &y);
    // 63 is the full level of a 6-bit DAC component. One poll is enough to whiten the palette, and
    // the measurement is still running here.
    EXPECT_EQ(machine_.vga()->DacEntry(7), (machine::Rgb8{63, 63, 63}));
    while (lgState == 1) LightGunTrigger(&x, &y);
    EXPECT_EQ(machine_.vga()->DacEntry(7), (machine::Rgb8{1, 2, 3}));
}

TEST_F(LightGunBoardTest, PullOffTheScreenSeesNoLightAndIsAWeaponDown) {
    StartWithDefaults();
    AimOffScreen();
    int16_t x = 0, y = 0;
    EXPECT_EQ(Shoot(&x, &y), 0);
    // Both started at 0, so a miss does write the coordinates, as -1.
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(LightGunWeaponDown(), 1);
    // Asking for the weapon-down also clears it, so one pull counts once.
    EXPECT_EQ(LightGunWeaponDown(), 0);
}

TEST_F(LightGunBoardTest, RowsBeyondTheLimitsAndANegativeYAreMisses) {
    StartWithDefaults();
    int16_t x, y;
    // Row 197 is still part of the 200-row picture, so light is there to be seen; only the limit
    // makes this a miss.
    Aim(100, 197);  // below y max 192
    EXPECT_EQ(Shoot(&x, &y), 0);
    EXPECT_EQ(LightGunWeaponDown(), 1);
    Release();
    // An offset that takes the top rows above line 0 wraps to a large unsigned row.
    lightGun.yOffsetA = -10;
    Aim(100, 0);
    EXPECT_EQ(Shoot(&x, &y), 0);
    EXPECT_EQ(LightGunWeaponDown(), 1);
}

TEST_F(LightGunBoardTest, HeldTriggerWaitsForARelease) {
    StartWithDefaults();
    Aim(100, 100);
    int16_t x, y;
    EXPECT_EQ(Shoot(&x, &y), 1);
    // Held for a long time: no second shot, the state stays waiting for the release.
    uint32_t start = MovieClock();
    while (MovieClock() - start < 600000) EXPECT_EQ(LightGunTrigger(&x, &y), 0);
    EXPECT_EQ(lgState, 2);
    // A release shorter than the delay does not end the wait.
    Trigger(false);
    start = MovieClock();
    while (MovieClock() - start < 100000) LightGunTrigger(&x, &y);
    EXPECT_EQ(lgState, 2);
    Trigger(true);
    LightGunTrigger(&x, &y);
    // This wait is 119331 + 2000 = 121331 units, against the 100000 that were too few above, so
    // the release delay lies between the two.
    Trigger(false);
    start = MovieClock();
    while (MovieClock() - start < 119331 + 2000) LightGunTrigger(&x, &y);
    EXPECT_EQ(lgState, 0);
}

TEST_F(LightGunBoardTest, StopGivesBackTheVectorAndMasksTheIrq) {
    machine::FarPtr before = machine::DosGetVector(8 + 5);
    StartWithDefaults();
    EXPECT_NE(machine::DosGetVector(8 + 5), before);
    EXPECT_EQ(machine_.pic().Mask(0) & 0x20, 0);
    LightGunStop();
    EXPECT_EQ(machine::DosGetVector(8 + 5), before);
    EXPECT_NE(machine_.pic().Mask(0) & 0x20, 0);
}

TEST_F(LightGunBoardTest, OpenRefusesAMissingFileAndAnIrqOfTheSecondController) {
    EXPECT_EQ(LightGunOpen(kLightGunCalName), -1);
    dir_.Write("lightgun.cal", "IRQ number: 10\n");
    // Vector 18 is what the first controller's rule, 8 plus the IRQ number, would give for IRQ 10.
    // A refused file must leave it alone.
    machine::FarPtr before = machine::DosGetVector(8 + 10);
    EXPECT_EQ(LightGunOpen(kLightGunCalName), -1);
    EXPECT_EQ(machine::DosGetVector(8 + 10), before);
    LightGunStart();
    // Start meets the same refusal as open and leaves the device not ready, without ending the
    // program.
    EXPECT_EQ(deviceReady, 0);
}

// What no calibration writes: the aim would be anywhere, so the board is not opened.
TEST_F(LightGunBoardTest, OpenRefusesOffsetsBeyondALineAcrossOrAFrameDown) {
    // The limits count as valid and hold in both directions: 800 and -447 pass, 801 and 448 do
    // not. The accepted case has no IRQ line, so a file may leave keys out.
    const struct {
        const char* text;
        int16_t result;
    } kCases[] = {
        {"x offset A: 801\n", -1},  // a scan line is 100 characters of 8 dot clocks
        {"x offset B: -801\n", -1},
        {"y offset A: 448\n", -1},  // a frame is 447 lines
        {"y offset B: -30000\n", -1},
        {"IRQ number: -1\n", -1},
        {"x offset A: 800\ny offset A: -447\nx offset B: -800\ny offset B: 447\n", 0},
    };
    for (const auto& c : kCases) {
        dir_.Write("lightgun.cal", c.text);
        EXPECT_EQ(LightGunOpen(kLightGunCalName), c.result) << c.text;
        // Close also runs after a refused open, so it has to cope with a board that was never
        // opened.
        LightGunClose();
    }
}

// The handler sits on IRQ 5 while the board signals on IRQ 7, so the end of a measurement is never
// noticed and the polling has to give up by itself.
class MisconfiguredBoardTest : public LightGunBoardTest {
protected:
    // The board's jumper says IRQ 7; lightgun.cal keeps the default 5.
    MisconfiguredBoardTest()
        : LightGunBoardTest([](machine::StandardPcConfig& c) { c.lightGunBoard.wiring.irq = 7; }) {}
};

TEST_F(MisconfiguredBoardTest, MeasurementThatNeverEndsGivesUpAndRestoresThePalette) {
    StartWithDefaults();
    machine_.vga()->SetDacEntry(7, {1, 2, 3});
    Aim(100, 100);
    machine::Nanoseconds start = Now();
    int16_t x, y;
    // Shoot also checks that lgState reaches 2: giving up ends in the same wait for a release as a
    // measured shot, and counts as a miss.
    EXPECT_EQ(Shoot(&x, &y), 0);
    EXPECT_LT(Now() - start, machine::kSecond);
    EXPECT_EQ(LightGunWeaponDown(), 1);
    EXPECT_EQ(machine_.vga()->DacEntry(7), (machine::Rgb8{1, 2, 3}));
}

using LightGunCalTest = GunTest;

TEST_F(LightGunCalTest, DefaultsAreWrittenExactly) {
    LightGunReadCal(nullptr);
    ASSERT_EQ(LightGunWriteCal("lightgun.cal"), 0);
    EXPECT_EQ(dir_.Read("lightgun.cal"),
              "x offset A: 18\r\ny offset A: 1\r\nx offset B: 18\r\ny offset B: 1\r\n"
              "gun polarity: 1\r\nIRQ number: 5\r\naddress block: 4\r\n");
    EXPECT_EQ(LightGunWriteCal(nullptr), 0);
}

TEST_F(LightGunCalTest, ReaderTakesKeysInAnyCaseAndStopsAtEnd) {
    struct Case {
        const char* text;
        int16_t xOffsetA, gunPolarity, irq;
        uint16_t base;
    };
    // IRQ 7 comes after End and is not seen, so 3 stands. A key without a value reads as 0 and
    // does not keep its default of 18.
    const Case cases[] = {
        {"address block: 2\n", 18, 1, 5, 0x280},
        {"ADDRESS BLOCK: 7\n", 18, 1, 5, 0x350},  // outside 1..4: unchanged
        {"Gun Polarity: -1\nx offset a: 25\n", 25, -1, 5, 0x350},
        {"IRQ number: 3\nEnd\nIRQ number: 7\n", 18, 1, 3, 0x350},
        {"; a comment\nx offset A:\naddress block: 1\n", 0, 1, 5, 0x110},
    };
    // The cases share lightGun, so each read has to begin from the defaults. The first case leaves
    // 0x280, yet the second, whose block 7 is ignored, expects the default 0x350.
    for (const Case& c : cases) {
        dir_.Write("lightgun.cal", c.text);
        ASSERT_EQ(LightGunReadCal("LIGHTGUN.CAL"), 0) << c.text;
        EXPECT_EQ(lightGun.xOffsetA, c.xOffsetA) << c.text;
        EXPECT_EQ(lightGun.yOffsetA, 1) << c.text;
        EXPECT_EQ(lightGun.gunPolarity, c.gunPolarity) << c.text;
        EXPECT_EQ(lightGun.irqNumber, c.irq) << c.text;
        EXPECT_EQ(lightGun.baseAddress, c.base) << c.text;
    }
}

// Kept outside the fixture because the sink is handed to the base class constructor, which runs
// before any member of the fixture exists.
std::string serialOutput;

class SerialReportTest : public GunTest {
protected:
    SerialReportTest()
        : GunTest([](machine::StandardPcConfig& c) {
              c.com1.sink = [](uint8_t byte) { serialOutput.push_back(char(byte)); };
          }) {}
};

TEST_F(SerialReportTest, ReportOnTheSerialPortEndsEveryLineWithACarriageReturn) {
    LightGunProbeVideo();
    LightGunReadCal(nullptr);
    // Set by hand because LightGunStart, after which it is 4, is not called here.
    lightGun.dotClocksPerTic = 4;
    LightGunReport(0);
    const std::string& sent = serialOutput;
    // The line feed comes before the carriage return. The two lines take 8 and 9 characters, which
    // leaves 3 of the 20 for the start of the third.
    EXPECT_EQ(sent.substr(0, 20), "tl: 35\n\rbl: 447\n\rlin");
    EXPECT_NE(sent.find("x min: 0\tx max: 320\n\r"), std::string::npos);
    EXPECT_NE(sent.find("interupt IRQ #5\n\rboard base address $350\n\r"), std::string::npos);
}
