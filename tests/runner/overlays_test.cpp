// The counter and score overlays draw only what changed, at the first game's positions.
#include "runner/overlays.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "draw/screen.h"
#include "machine/pc.h"
#include "runner/assets.h"
#include "runner/runner_globals.h"
#include "tests/support/asset_set.h"
#include "tests/support/engine_machine.h"

namespace {

using test_support::TempDir;

// Draws the counters and the score into the machine's screen memory and reads back one pixel per
// picture. Every picture is a block of a single colour, so that pixel tells which frame was drawn,
// or that nothing was. To see what a second call redraws, the tests paint over those pixels in
// between: a place that still has the screen colour was left alone.
constexpr uint8_t kScreenColour = 1;
constexpr uint8_t kLoaded = 120, kSpent = 121, kLife = 130, kLost = 131;
constexpr uint8_t kDigitColour = 200;  // frame k has colour 200 + k

// Puts pictures of known colours into the global picture tables. Those tables hold only pointers,
// so frames_ and digits_ must keep the data alive while a test draws.
class OverlayTest : public ::testing::Test {
protected:
    OverlayTest() : machine_(test_support::MachineOn(dir_)) {
        screen_ = machine::HostPtr(machine::FarPtr{kScreenSegment, 0});
        std::memset(screen_, kScreenColour, kScreenBytes);
        for (int k = 0; k < 2; ++k) {
            frames_.push_back(EncodeRunList(test_support::Block(3, 6, uint8_t(kLoaded + k)), 0));
            bulletPictures[k] = frames_.back().data();
        }
        for (int k = 0; k < 2; ++k) {
            frames_.push_back(EncodeRunList(test_support::Block(8, 5, uint8_t(kLife + k)), 0));
            hatPictures[k] = frames_.back().data();
        }
        for (int k = 0; k < 10; ++k) {
            frames_.push_back(
                EncodeRunList(test_support::Block(5, 7, uint8_t(kDigitColour + k)), 0));
            digits_.push_back(frames_.back().data());
        }
        // The null entry ends the list. The address is taken only after this last push_back, since
        // growing the vector may move its entries.
        digits_.push_back(nullptr);
        numberPictures = digits_.data();
    }

    uint8_t Pixel(int x, int y) const { return screen_[y * 320 + x]; }
    // Shots stand four to a row, 10 pixels apart, with rows 28 apart: shot 5 is second in the
    // second row, at (13, 33).
    uint8_t Bullet(int k) const { return Pixel(3 + 10 * (k % 4), 5 + 28 * (k / 4)); }
    uint8_t Hat(int k) const { return Pixel(3, 94 + 24 * k); }
    // Digits count from the left, so 0 is the ten thousands and 4 the units, at x = 260.
    uint8_t Digit(int i) const { return Pixel(220 + 10 * i, 173); }

    TempDir dir_;
    machine::Machine& machine_;
    uint8_t* screen_;
    std::vector<Bytes> frames_;
    std::vector<const uint8_t*> digits_;
};

TEST_F(OverlayTest, MoreAmmunitionDrawsOnlyTheNewShots) {
    ammo[0] = 6;
    ShowCounters();
    for (int k = 0; k < 6; ++k)
        screen_[(5 + 28 * (k / 4)) * 320 + 3 + 10 * (k % 4)] = kScreenColour;
    // The first six are on record as shown although their pixels were just painted over, so going
    // from 6 to 12 draws shots 6 to 11 only.
    ammo[0] = 12;
    ShowCounters();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Bullet(k), kScreenColour) << k;
    for (int k = 6; k < 12; ++k) EXPECT_EQ(Bullet(k), kLoaded) << k;
}

TEST_F(OverlayTest, SpentShotsAndLostLivesTurnToTheirSecondFrame) {
    ammo[0] = 6;
    lives[0] = 3;
    ShowCounters();
    ammo[0] = 4;
    lives[0] = 1;
    ShowCounters();
    EXPECT_EQ(Bullet(3), kLoaded);
    EXPECT_EQ(Bullet(4), kSpent);
    EXPECT_EQ(Bullet(5), kSpent);
    // Only places that had held a shot turn to the spent frame; this one was never filled.
    EXPECT_EQ(Bullet(6), kScreenColour);
    EXPECT_EQ(Hat(0), kLife);
    EXPECT_EQ(Hat(1), kLost);
    EXPECT_EQ(Hat(2), kLost);
}

// Counts beyond the rows show as full rows and below zero as empty ones: nothing is drawn
// outside the rows' places.
TEST_F(OverlayTest, CountsOutsideTheRowsAreShownClamped) {
    ammo[0] = 40;
    lives[0] = 9;
    ShowCounters();
    EXPECT_EQ(shownAmmo, 12);
    EXPECT_EQ(shownLives, 3);
    EXPECT_EQ(Bullet(11), kLoaded);
    // A fourth hat would start at y = 166; 9 lives must not reach it.
    EXPECT_EQ(Pixel(3, 94 + 24 * 3), kScreenColour);
    ammo[0] = -5;
    lives[0] = -1;
    ShowCounters();
    EXPECT_EQ(shownAmmo, 0);
    EXPECT_EQ(Bullet(0), kSpent);
    EXPECT_EQ(Hat(0), kLost);
}

TEST_F(OverlayTest, ScoreRedrawsOnlyTheDigitsThatChange) {
    // The first call draws all five digits, leading zeros included, even for a score of 0.
    score[0] = 0;
    ShowScore();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Digit(i), kDigitColour + 9) << i;  // "0" is frame 9
    for (int i = 0; i < 5; ++i) screen_[173 * 320 + 220 + 10 * i] = kScreenColour;
    // "00000" becomes "00120": only the third and fourth digits differ, so the final zero is not
    // drawn again.
    score[0] = 120;
    ShowScore();
    EXPECT_EQ(Digit(0), kScreenColour);
    EXPECT_EQ(Digit(1), kScreenColour);
    EXPECT_EQ(Digit(2), kDigitColour + 0);  // "1"
    EXPECT_EQ(Digit(3), kDigitColour + 1);  // "2"
    EXPECT_EQ(Digit(4), kScreenColour);
}

TEST_F(OverlayTest, NegativeScoreShowsAsZero) {
    score[0] = 345;
    ShowScore();
    score[0] = -50;
    ShowScore();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Digit(i), kDigitColour + 9) << i;
    // The score is remembered as given and only its picture is held at zero, whereas shownAmmo and
    // shownLives keep the clamped count.
    EXPECT_EQ(shownScore, -50);
}

TEST_F(OverlayTest, MissingDigitPicturesDrawNothing) {
    // Only the picture for "1" is left. A score of 99 reads "00099", whose digits need frames 8
    // and 9, both beyond the null entry.
    digits_.assign({digits_[0], nullptr});  // a numbers file with one frame
    numberPictures = digits_.data();
    score[0] = 99;
    ShowScore();
    EXPECT_EQ(Digit(3), kScreenColour);
    EXPECT_EQ(Digit(0), kScreenColour);
}

}  // namespace
