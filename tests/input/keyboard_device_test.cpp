/*
 * Feeds keys to the simulated machine and checks how KeyboardTrigger turns them into aim movement,
 * shots and reloads. Speed lives in the globals keyLevelX and keyLevelY, which climb as an arrow
 * repeats, and the aim in aimX and aimY; the fixture calls KeyboardStart before each test.
 */
#include "input/keyboard_device.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/run_flags.h"
#include "draw/gun_cursor.h"
#include "input/input_device.h"
#include "machine/bios/keyboard.h"
#include "tests/support/input_fixture.h"

namespace {

class KeyboardDeviceTest : public InputTest {
protected:
    KeyboardDeviceTest() { KeyboardStart(); }
    // Feeds one key and polls until it is read; returns the trigger result.
    int16_t Press(uint8_t scanCode) {
        ExtendedKey(scanCode);
        return KeyboardTrigger(&x_, &y_);
    }
    // Records how far aimX moves on each repeat, negative to the left; vertical movement does not
    // show.
    std::vector<int> StepsOfRepeats(uint8_t scanCode, int repeats) {
        std::vector<int> steps;
        for (int i = 0; i < repeats; ++i) {
            int before = aimX;
            Press(scanCode);
            steps.push_back(aimX - before);
        }
        return steps;
    }
    int16_t x_ = -1, y_ = -1;
};

TEST_F(KeyboardDeviceTest, StartPutsTheAimAtTenTenAndMarksTheDeviceReady) {
    EXPECT_EQ(aimX, 10);
    EXPECT_EQ(aimY, 10);
    EXPECT_EQ(deviceReady, 1);
}

TEST_F(KeyboardDeviceTest, HeldArrowAcceleratesToEighteenPixelsARepeat) {
    aimX = 0;
    EXPECT_EQ(StepsOfRepeats(machine::scan::kRight, 10),
              (std::vector<int>{1, 2, 4, 8, 10, 12, 14, 16, 18, 18}));
    // The first eight steps add up to 67 and the last two are 18 each, so the aim ends at 103.
    EXPECT_EQ(aimX, 67 + 36);
    EXPECT_EQ(gunCursor.cursorX, aimX);
}

TEST_F(KeyboardDeviceTest, AimStopsAtTheEdgeAndAReversalRestartsSlow) {
    // From 10, eight repeats reach 77 and fourteen more at 18 pass 319, so 30 are enough to hit
    // the edge.
    StepsOfRepeats(machine::scan::kRight, 30);
    EXPECT_EQ(aimX, 319);
    EXPECT_EQ(StepsOfRepeats(machine::scan::kLeft, 2), (std::vector<int>{-1, -2}));
}

TEST_F(KeyboardDeviceTest, CtrlArrowStartsAtTwoAndClimbsTwoLevelsARepeat) {
    // Levels 2, 4, 6 and 8 of the plain arrow's steps give 2, 8, 12 and 16; after that the top
    // step of 18 holds.
    EXPECT_EQ(StepsOfRepeats(machine::scan::kCtrlRight, 6), (std::vector<int>{2, 8, 12, 16, 18, 18}));
}

TEST_F(KeyboardDeviceTest, KeyOnTheOtherAxisDropsTheMovingAxis) {
    StepsOfRepeats(machine::scan::kRight, 4);
    Press(machine::scan::kDown);
    EXPECT_EQ(keyLevelX, 0);
    EXPECT_EQ(keyLevelY, 1);
    // Had the level been kept, this fifth repeat would have moved 10 pixels, not 1.
    EXPECT_EQ(StepsOfRepeats(machine::scan::kRight, 1), (std::vector<int>{1}));
}

TEST_F(KeyboardDeviceTest, SpaceFiresAtTheAimAndResetsBothSpeeds) {
    StepsOfRepeats(machine::scan::kRight, 3);
    Press(machine::scan::kUp);
    Press(machine::scan::kUp);
    int16_t atX = aimX, atY = aimY;
    Key(' ');
    EXPECT_EQ(KeyboardTrigger(&x_, &y_), 1);
    EXPECT_EQ(x_, atX);
    EXPECT_EQ(y_, atY);
    EXPECT_EQ(keyLevelX, 0);
    EXPECT_EQ(keyLevelY, 0);
    EXPECT_EQ(aimX, atX);  // a shot does not move the aim
}

TEST_F(KeyboardDeviceTest, OtherKeysAreConsumedAndKeepTheSpeeds) {
    StepsOfRepeats(machine::scan::kRight, 3);
    Key('a');
    EXPECT_EQ(KeyboardTrigger(&x_, &y_), 0);
    ExtendedKey(0x3B);  // F1
    EXPECT_EQ(KeyboardTrigger(&x_, &y_), 0);
    EXPECT_EQ(keyLevelX, 3);
    // An empty buffer shows that both keys were taken out, though neither did anything.
    EXPECT_EQ(machine_.keyboard().Peek(), std::nullopt);
}

TEST_F(KeyboardDeviceTest, EnterReloadsOnce) {
    EXPECT_EQ(KeyboardWeaponDown(), 0);
    Key('\r');
    // The trigger poll is what reads Enter; it reports no shot, and KeyboardWeaponDown then gives
    // the reload once.
    EXPECT_EQ(KeyboardTrigger(&x_, &y_), 0);
    EXPECT_EQ(KeyboardWeaponDown(), 1);
    EXPECT_EQ(KeyboardWeaponDown(), 0);
}

}  // namespace
