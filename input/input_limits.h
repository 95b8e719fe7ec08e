// Where each game lets the mouse and the keyboard aim, and where a right press reloads.
// Each game defines the values.
#pragma once
#include <cstdint>

struct InputLimits {
    // The mouse pointer's range in the driver's 640 x 200 space (x is halved for the screen).
    int16_t mouseMinX, mouseMaxX, mouseMinY, mouseMaxY;
    // A right press reloads when the aim is at or beyond both of these.
    int16_t weaponDownMinX, weaponDownMinY;
    // The keyboard cursor's range in screen pixels.
    int16_t keyMinX, keyMaxX, keyMinY, keyMaxY;
};

// Where the mouse and the keyboard may aim, and where a right press reloads.
extern const InputLimits kInputLimits;
