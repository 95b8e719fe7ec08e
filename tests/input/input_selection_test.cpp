/*
 * Checks how a device letter fills the InputDevice table with routines and what it does to
 * gunCursor.gunInUse. Both are globals that outlive a test, so what ran earlier in the process
 * matters: the parameterised test selects G first to start from a known state.
 */
#include "draw/gun_cursor.h"
#include "input/input_device.h"

#include <gtest/gtest.h>

#include "input/board_gun.h"
#include "input/joystick_device.h"
#include "input/keyboard_device.h"
#include "input/mouse_device.h"
#include "input/printer_gun.h"

namespace {

// Holds while nothing earlier in the process has called SelectInputDevice.
TEST(InputSelection, MouseIsTheDeviceWhenNoLetterChangesIt) {
    EXPECT_EQ(InputDevice.Start, &MouseStart);
    EXPECT_EQ(InputDevice.Stop, &MouseStop);
    EXPECT_EQ(InputDevice.Trigger, &MouseTrigger);
    EXPECT_EQ(InputDevice.WeaponDown, &MouseWeaponDown);
    EXPECT_EQ(gunCursor.gunInUse, 0);
}

struct LetterCase {
    char letter;
    void (*start)();
    int16_t (*trigger)(int16_t*, int16_t*);
    int16_t (*weaponDown)();
    int16_t gunInUseAfterGun;  // gunInUse when the letter follows a G
    friend void PrintTo(const LetterCase& c, std::ostream* os) { *os << c.letter; }
};

class DeviceLetters : public ::testing::TestWithParam<LetterCase> {};

TEST_P(DeviceLetters, LetterInstallsItsDevicesRoutines) {
    const LetterCase& c = GetParam();
    // G sets gunInUse to 1, so the next letter shows whether it clears the flag, as M and m do.
    ASSERT_TRUE(SelectInputDevice('G'));
    ASSERT_TRUE(SelectInputDevice(c.letter));
    EXPECT_EQ(InputDevice.Start, c.start);
    EXPECT_EQ(InputDevice.Trigger, c.trigger);
    EXPECT_EQ(InputDevice.WeaponDown, c.weaponDown);
    EXPECT_EQ(gunCursor.gunInUse, c.gunInUseAfterGun);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, DeviceLetters,
    ::testing::Values(LetterCase{'M', MouseStart, MouseTrigger, MouseWeaponDown, 0},
                      LetterCase{'m', MouseStart, MouseTrigger, MouseWeaponDown, 0},
                      LetterCase{'J', JoystickStart, JoystickTrigger, JoystickWeaponDown, 1},
                      LetterCase{'K', KeyboardStart, KeyboardTrigger, KeyboardWeaponDown, 1},
                      LetterCase{'g', GunStart, GunTrigger, GunWeaponDown, 1},
                      LetterCase{'L', LightGunStart, LightGunTrigger, LightGunWeaponDown, 1}));

// Lower-case j, k and l are refused although m and g are accepted. K leaves gunInUse alone, so the
// 0 needs a process in which no G came before.
TEST(InputSelection, UnknownLetterIsRefusedAndChangesNothing) {
    ASSERT_TRUE(SelectInputDevice('K'));
    for (char letter : {'X', 'j', 'k', 'l', ' ', '\0'}) EXPECT_FALSE(SelectInputDevice(letter));
    EXPECT_EQ(InputDevice.Start, &KeyboardStart);
    EXPECT_EQ(gunCursor.gunInUse, 0);
}

}  // namespace
