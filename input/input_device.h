// The input device: four routines chosen once at start by a device letter.
#pragma once
#include <cstdint>

struct InputDeviceSlots {
    void (*Start)();
    void (*Stop)();
    int16_t (*Trigger)(int16_t* x, int16_t* y);
    int16_t (*WeaponDown)();
};

extern InputDeviceSlots InputDevice;
extern int16_t gunInUse;

// Installs the routines of the device the letter names; false for a letter that names none.
bool SelectInputDevice(char letter);
