// The keyboard as input device: the arrow keys move the aim, faster the longer a key repeats,
// Ctrl + arrow twice as fast; space fires; Enter reloads.
#pragma once
#include <cstdint>

// Speed level of each axis, -9..9; its magnitude indexes keySpeed.
extern int16_t keyLevelX;
extern int16_t keyLevelY;
// Pixels moved per key event, by level magnitude.
extern const int16_t keySpeed[10];

void KeyboardStart();
// Reads at most one key. Space reports the aim before any movement of this call.
int16_t KeyboardTrigger(int16_t* x, int16_t* y);
// 1 once for each Enter read by KeyboardTrigger.
int16_t KeyboardWeaponDown();
