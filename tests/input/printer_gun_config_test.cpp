/*
 * Checks the reading and writing of GUN.CFG and what gun start does with the result. GunConfigRead
 * gives 1 when the file serves the guns present, -1 when there is no file and -2 when its contents
 * are refused. It fills the global gunConstants, so the tests clear or preset that array before a
 * read to tell file values from old ones. GunStart ends the program on a refused or missing file,
 * or when no gun box answers.
 */
#include "input/printer_gun_config.h"

#include <string>

#include "base/run_flags.h"
#include "draw/palette_registers.h"
#include "input/printer_gun.h"
#include "input/printer_gun_calibration.h"
#include "tests/support/gun_fixture.h"

using GunConfigTest = GunTest;

TEST_F(GunConfigTest, WrittenConfigReadsBackTheSameConstants) {
    gunsPresent = 1;
    gunPort = 0x378;
    // x_scale has no line in the file. The reader works it out again as 400 / scan_width, which
    // the last check confirms.
    gunConstants[0] = {-22400.0, 639.997475, 14280.0, 400.0 / 639.997475};
    ASSERT_EQ(GunConfigWrite(kGunConfigName), 0);
    EXPECT_EQ(dir_.Read("GUN.CFG"),
              "TotalGuns=1\r\nPort=0x378\r\ndelay_for_first1=-22400.000000\r\n"
              "scan_width1=639.997475\r\nwrap_val1=14280.000000\r\n");
    // Cleared so that the values checked below can only come from the file.
    gunConstants[0] = {};
    EXPECT_EQ(GunConfigRead(kGunConfigName), 1);
    EXPECT_DOUBLE_EQ(gunConstants[0].delay_for_first, -22400.0);
    EXPECT_DOUBLE_EQ(gunConstants[0].scan_width, 639.997475);
    EXPECT_DOUBLE_EQ(gunConstants[0].wrap_val, 14280.0);
    EXPECT_DOUBLE_EQ(gunConstants[0].x_scale, 400.0 / 639.997475);
}

TEST_F(GunConfigTest, TotalGunsMustCoverEveryGunPresent) {
    // TotalGuns is a bit mask with bit 0 for gun 1 and bit 1 for gun 2. With only gun 1 present, 3
    // covers it, but 2 does not and is refused even though gun 2's lines are in order. The number
    // may also be written in hex.
    gunsPresent = 1;
    struct Case {
        const char* text;
        int16_t result;
    };
    const Case cases[] = {
        // 3 lists gun 2 as well: its constants are read too.
        {"TotalGuns=3\nPort=0x278\ndelay_for_first1=-5\nscan_width1=640\nwrap_val1=0\n"
         "delay_for_first2=-7\nscan_width2=320\nwrap_val2=9\n",
         1},
        {"TotalGuns=2\nPort=0x378\ndelay_for_first2=-5\nscan_width2=640\nwrap_val2=0\n", -2},
        {"TotalGuns=0x1\nPort=0x378\ndelay_for_first1=-5\nscan_width1=640\nwrap_val1=0\n", 1},
        // A gun that was never calibrated would divide by zero.
        {"TotalGuns=1\nPort=0x378\ndelay_for_first1=-5\nscan_width1=0\nwrap_val1=0\n", -2},
    };
    for (const Case& c : cases) {
        gunConstants[0] = gunConstants[1] = {};
        dir_.Write("GUN.CFG", c.text);
        EXPECT_EQ(GunConfigRead("gun.cfg"), c.result) << c.text;
    }
    // The loop ended on another case, so the two-gun file is read again before gun 2 is checked.
    dir_.Write("GUN.CFG", cases[0].text);
    GunConfigRead("GUN.CFG");
    EXPECT_DOUBLE_EQ(gunConstants[1].delay_for_first, -7);
    EXPECT_DOUBLE_EQ(gunConstants[1].x_scale, 400.0 / 320);
    EXPECT_EQ(gunPort, 0x378);  // the file's port is not taken
}

// Constants that the calibration cannot give would aim anywhere: the file is refused as if
// the gun were not calibrated.
TEST_F(GunConfigTest, ConstantsNoCalibrationGivesAreRefused) {
    gunsPresent = 1;
    struct Case {
        const char* constants;  // gun 1's lines
        int16_t result;
    };
    // The last two cases mark the accepted ends: delay -262143 to -1, scan width 0.002525 to
    // 1323.954545, wrap 0 to 262243. The values just outside, such as -262144, 1324 and 262244,
    // are refused, and so are nan and inf, which a plain comparison could let through.
    const Case cases[] = {
        {"70\nscan_width1=-22\n", -2},  // no Port line: the delay stays 0
        {"Port=0x378\ndelay_for_first1=5\nscan_width1=632\nwrap_val1=0\n", -2},
        {"Port=0x378\ndelay_for_first1=0\nscan_width1=632\nwrap_val1=0\n", -2},
        {"Port=0x378\ndelay_for_first1=-262144\nscan_width1=632\nwrap_val1=0\n", -2},
        {"Port=0x378\ndelay_for_first1=nan\nscan_width1=632\nwrap_val1=0\n", -2},
        {"Port=0x378\ndelay_for_first1=-5\nscan_width1=0.002\nwrap_val1=0\n", -2},
        {"Port=0x378\ndelay_for_first1=-5\nscan_width1=1324\nwrap_val1=0\n", -2},
        {"Port=0x378\ndelay_for_first1=-5\nscan_width1=inf\nwrap_val1=0\n", -2},
        {"Port=0x378\ndelay_for_first1=-5\nscan_width1=632\nwrap_val1=-1\n", -2},
        {"Port=0x378\ndelay_for_first1=-5\nscan_width1=632\nwrap_val1=262244\n", -2},
        // The ends of what calibration gives.
        {"Port=0x378\ndelay_for_first1=-1\nscan_width1=0.002525\nwrap_val1=0\n", 1},
        {"Port=0x378\ndelay_for_first1=-262143\nscan_width1=1323.954545\n"
         "wrap_val1=262243\n",
         1},
    };
    for (const Case& c : cases) {
        // A line missing from the file leaves its constant at this 0, and a delay of 0 is refused;
        // the first case depends on that.
        gunConstants[0] = gunConstants[1] = {};
        dir_.Write("GUN.CFG", "TotalGuns=1\n" + std::string(c.constants));
        EXPECT_EQ(GunConfigRead(kGunConfigName), c.result) << c.constants;
    }
}

TEST_F(GunConfigTest, MissingConfigReadsAsMinusOne) {
    EXPECT_EQ(GunConfigRead(kGunConfigName), -1);
}

TEST_F(GunConfigTest, ValueThatDoesNotScanLeavesTheConstant) {
    gunsPresent = 1;
    // The preset values lie within the accepted ranges. The unreadable delay and the missing lines
    // leave them in place, so the read still succeeds.
    gunConstants[0] = {-1.0, 2.0, 3.0, 200.0};
    dir_.Write("GUN.CFG", "TotalGuns=1\nPort=0x378\ndelay_for_first1=oops\n");
    EXPECT_EQ(GunConfigRead(kGunConfigName), 1);
    EXPECT_DOUBLE_EQ(gunConstants[0].delay_for_first, -1.0);
    EXPECT_DOUBLE_EQ(gunConstants[0].scan_width, 2.0);
}

TEST_F(GunConfigTest, GunStartIsReadyWithACalibratedGun) {
    dir_.Write("GUN.CFG",
               "TotalGuns=1\nPort=0x378\ndelay_for_first1=-5\nscan_width1=640\nwrap_val1=0\n");
    GunStart();
    EXPECT_EQ(deviceReady, 1);
    EXPECT_EQ(gunsPresent, 1);
    // The start also picks the colour for the flash; 0 would mean that the palette had none bright
    // enough.
    EXPECT_NE(flashColour, 0);
}

using GunStartDeathTest = GunTest;

TEST_F(GunStartDeathTest, GunStartEndsTheProgramWithoutAConfig) {
    EXPECT_EXIT(GunStart(), ::testing::ExitedWithCode(1), "");
}

TEST_F(GunStartDeathTest, GunStartEndsTheProgramWithConstantsNoCalibrationGives) {
    // The same text that GunConfigRead refuses with -2 above; here the refusal has to end the
    // program.
    dir_.Write("GUN.CFG", "TotalGuns=1\n70\nscan_width1=-22\n");
    EXPECT_EXIT(GunStart(), ::testing::ExitedWithCode(1), "");
}

class NoGunBoxDeathTest : public GunTest {
protected:
    NoGunBoxDeathTest() : GunTest([](machine::StandardPcConfig& c) { c.gunBox.present = false; }) {}
};

TEST_F(NoGunBoxDeathTest, GunStartEndsTheProgramWhenNoBoxAnswers) {
    // The file is in order, so the missing box is the only reason left for the exit.
    dir_.Write("GUN.CFG",
               "TotalGuns=1\nPort=0x378\ndelay_for_first1=-5\nscan_width1=640\nwrap_val1=0\n");
    EXPECT_EQ(GunDetect(), 0);
    EXPECT_EXIT(GunStart(), ::testing::ExitedWithCode(1), "");
}

TEST_F(NoGunBoxDeathTest, CalibrationGivesUpWhenNoBoxAnswers) {
    // Detection would give 0 here. Claiming a gun makes the calibration really try to measure and
    // run into the silent box.
    gunsPresent = 1;
    machine::Nanoseconds start = Now();
    EXPECT_EQ(GunCalibrate(15, 10, 0), -1);
    EXPECT_EQ(GunCalibrateAll(), -1);
    // Both attempts together must give up within a second.
    EXPECT_LT(Now() - start, machine::kSecond);
}
