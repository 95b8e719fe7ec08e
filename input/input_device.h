// The input device: four routines chosen once at start by a device letter, which the rest of
// the program calls without knowing which device is behind them.
#pragma once
#include <cstdint>

struct InputDeviceSlots {
    void (*Start)();  // may end the program through FatalError
    void (*Stop)();   // undoes what Start installed
    // 1 while the trigger is down, with the shot's position in *x, *y; else 0.
    int16_t (*Trigger)(int16_t* x, int16_t* y);
    // 1 once for each weapon-down gesture (a reload) since the last call; else 0.
    int16_t (*WeaponDown)();
};

// Holds the mouse's routines until a letter changes them.
extern InputDeviceSlots InputDevice;
// The aim in screen pixels: the mouse's last button event, or the keyboard's cursor.
extern int16_t aimX;
extern int16_t aimY;

// Starts the chosen device; every way out stops it again (the fatal ones once it is
// ready).
void StartInputDevice();

// Installs the routines of the device the letter names; false for a letter that names none.
// A letter replaces only the slots it sets.
bool SelectInputDevice(char letter);
