#include "input/printer_gun.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "draw/palette_registers.h"
#include "input/printer_gun_calibration.h"
#include "input/printer_gun_config.h"
#include "machine/hardware/vga.h"
#include "tests/support/gun_fixture.h"

namespace {

void AimAtMarker(int16_t x, int16_t y) {
    machine::Machine::Current().input().x = x;
    machine::Machine::Current().input().y = y;
}

}  // namespace

class PrinterGunTest : public GunTest {
protected:
    using GunTest::GunTest;

    // What gun start does before it reads GUN.CFG, then the calibration with the aim on
    // each marker.
    void DetectAndCalibrate() {
        flashColour = BrightestColour(16, 125);
        gunsPresent = GunDetect();
        ASSERT_EQ(gunsPresent, 1);
        FillFlashStrip(flashColour);
        gunMarkerShown = AimAtMarker;
        ASSERT_EQ(GunCalibrateAll(), 0);
        GunStatusEdges();
    }
    // One pull: the poll that sees the trigger rise, then the release.
    int16_t Pull(int16_t* x, int16_t* y) {
        Trigger(true);
        int16_t fired = GunTrigger(x, y);
        Trigger(false);
        int16_t ignored[2];
        EXPECT_EQ(GunTrigger(&ignored[0], &ignored[1]), 0);
        return fired;
    }
};

TEST_F(PrinterGunTest, CalibratedGunReportsEveryPointOfThePlayAreaWithinAPixel) {
    DetectAndCalibrate();
    FillScreen(0);  // the flash lights even a black picture
    // The play area's edges and points between, on rows whose counts wrap and rows whose
    // counts do not.
    for (int y : {10, 11, 47, 96, 121, 146, 158, 194, 195}) {
        for (int x : {20, 21, 57, 98, 143, 160, 211, 259, 299, 300}) {
            Aim(x, y);
            int16_t sx = -1, sy = -1;
            ASSERT_EQ(Pull(&sx, &sy), 1) << x << "," << y;
            EXPECT_NEAR(sx, x, 1) << x << "," << y;
            EXPECT_NEAR(sy, y, 1) << x << "," << y;
        }
    }
    EXPECT_EQ(GunWeaponDown(), 0);
}

TEST_F(PrinterGunTest, CalibrationUnwrapsTheCountsOfTheLowerScreen) {
    DetectAndCalibrate();
    // The box's count wraps during the frame: the bottom corners read less than the top.
    EXPECT_GT(gunConstants[0].wrap_val, 0);
    Aim(300, 195);
    int16_t x, y;
    ASSERT_EQ(Pull(&x, &y), 1);
    EXPECT_NEAR(x, 300, 1);
    EXPECT_NEAR(y, 195, 1);
}

TEST_F(PrinterGunTest, PullOffTheScreenIsNoShotButAWeaponDown) {
    DetectAndCalibrate();
    AimOffScreen();
    int16_t x = 7, y = 7;
    EXPECT_EQ(Pull(&x, &y), 0);
    EXPECT_EQ(GunWeaponDown(), 1);
    EXPECT_EQ(GunWeaponDown(), 0);
}

TEST_F(PrinterGunTest, WithAnAllBlackPaletteNoFlashIsMadeAndABlackSpotSeesNoLight) {
    DetectAndCalibrate();
    for (int i = 0; i < 256; ++i) machine_.vga()->SetDacEntry(uint8_t(i), {0, 0, 0});
    flashColour = BrightestColour(16, 125);
    EXPECT_EQ(flashColour, 0);
    machine_.vga()->SetDacEntry(5, {63, 63, 63});
    FillScreen(0);
    machine::HostPtr(machine::FarPtr{kScreenSegment, 0})[100 * 320 + 150] = 5;

    Aim(150, 100);  // the one bright pixel: seen without a flash
    int16_t x, y;
    EXPECT_EQ(Pull(&x, &y), 1);
    EXPECT_NEAR(x, 150, 1);
    Aim(60, 60);  // black
    EXPECT_EQ(Pull(&x, &y), 0);
    EXPECT_EQ(GunWeaponDown(), 1);
    EXPECT_EQ(machine_.vga()->StartAddress(), 0);  // the display never left the picture
}

TEST_F(PrinterGunTest, PositionOutsideThePlayAreaIsNeitherShotNorWeaponDown) {
    // The GUN.CFG the calibration writes, read back as gun start reads it.
    DetectAndCalibrate();
    ASSERT_EQ(GunConfigWrite(kGunConfigName), 0);
    gunConstants[0] = {};
    ASSERT_EQ(GunConfigRead(kGunConfigName), 1);
    // Below the bottom-right marker a count is not unwrapped: it comes before the top-left
    // one, and its line is above the screen.
    for (auto [aimX, aimY] : {std::pair{5, 100}, {300, 199}, {319, 199}, {0, 0}, {310, 5}}) {
        Aim(aimX, aimY);
        int16_t x, y;
        EXPECT_EQ(Pull(&x, &y), 0) << aimX << "," << aimY;
        EXPECT_EQ(GunWeaponDown(), 0) << aimX << "," << aimY;
    }
    Aim(300, 199);
    EXPECT_EQ(GunPosition(flashColour).y[0], INT16_MIN);
}

// Constants that no calibration gives (gun start refuses them) still aim nowhere.
TEST_F(PrinterGunTest, WildConstantsGiveNoShotAndNoWeaponDown) {
    DetectAndCalibrate();
    const GunConstants kWild[] = {
        {0, -22, 0, 400.0 / -22},  // "TotalGuns=1\n70\nscan_width1=-22\n"
        {-22120, 1e-300, 10827, 4e302},
        {1e300, 632, 0, 400.0 / 632},
        {-22120, std::nan(""), 0, std::nan("")},
    };
    for (const GunConstants& wild : kWild) {
        gunConstants[0] = wild;
        for (auto [aimX, aimY] : {std::pair{160, 100}, {300, 199}}) {
            Aim(aimX, aimY);
            int16_t x, y;
            EXPECT_EQ(Pull(&x, &y), 0) << wild.scan_width << " at " << aimX << "," << aimY;
            EXPECT_EQ(GunWeaponDown(), 0) << wild.scan_width << " at " << aimX << "," << aimY;
        }
    }
}

TEST_F(PrinterGunTest, SecondInputShootsAtItsCornerAndWinsOverAPullOfTheSamePoll) {
    DetectAndCalibrate();
    Aim(100, 100);
    machine_.input().gunSecondInput = true;
    Trigger(true);
    int16_t x, y;
    EXPECT_EQ(GunTrigger(&x, &y), 1);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 195);
    // The pull rose in the same poll: it is not reported later.
    EXPECT_EQ(GunTrigger(&x, &y), 0);
    EXPECT_EQ(GunWeaponDown(), 0);
}

TEST_F(PrinterGunTest, HostRightButtonIsAPullAimedOffTheScreen) {
    DetectAndCalibrate();
    Aim(100, 100);
    machine_.input().right = true;
    int16_t x, y;
    EXPECT_EQ(GunTrigger(&x, &y), 0);
    EXPECT_EQ(GunWeaponDown(), 1);
}
