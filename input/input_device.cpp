/*
 * Ties a device letter to the four routines behind it. SelectInputDevice copies a table row into
 * InputDevice, and StartInputDevice then starts whatever is in that slot, so the letter has to be
 * chosen first.
 */
#include "input/input_device.h"

#include "base/run_flags.h"
#include "base/shutdown.h"
#include "draw/gun_cursor.h"
#include "input/board_gun.h"
#include "input/joystick_device.h"
#include "input/keyboard_device.h"
#include "input/mouse_device.h"
#include "input/printer_gun.h"

namespace {

// Fills the Stop slot of devices with nothing to undo, so that StopInputDevice can call it without
// a null check.
void NoStop() {}

// Through the slot, which a later letter may have changed.
void StopInputDevice() { InputDevice.Stop(); }

constexpr int16_t kKeepGunInUse = -1;

struct DeviceChoice {
    char letter;
    InputDeviceSlots slots;
    int16_t gunInUse;  // kKeepGunInUse leaves it as it was
};

constexpr InputDeviceSlots kMouse = {MouseStart, MouseStop, MouseTrigger, MouseWeaponDown};
constexpr InputDeviceSlots kPrinterGun = {GunStart, NoStop, GunTrigger, GunWeaponDown};

const DeviceChoice kDeviceChoices[] = {
    {'M', kMouse, 0},
    {'m', kMouse, 0},
    {'J', {JoystickStart, NoStop, JoystickTrigger, JoystickWeaponDown}, kKeepGunInUse},
    {'K', {KeyboardStart, NoStop, KeyboardTrigger, KeyboardWeaponDown}, kKeepGunInUse},
    {'G', kPrinterGun, 1},
    {'g', kPrinterGun, 1},
    {'L', {LightGunStart, LightGunStop, LightGunTrigger, LightGunWeaponDown}, kKeepGunInUse},
};

}  // namespace

InputDeviceSlots InputDevice = kMouse;
int16_t aimX = 0;
int16_t aimY = 0;

void StartInputDevice() {
    // Registered before Start because Start may end the program.
    RegisterUndo(kUndoDevice, StopInputDevice, &deviceReady);
    InputDevice.Start();
}

bool SelectInputDevice(char letter) {
    for (const DeviceChoice& choice : kDeviceChoices) {
        if (choice.letter != letter) continue;
        InputDevice = choice.slots;
        // The mouse clears the flag and the printer gun sets it; after 'G', a 'K' leaves it at 1.
        if (choice.gunInUse != kKeepGunInUse) gunCursor.gunInUse = choice.gunInUse;
        return true;
    }
    return false;
}
