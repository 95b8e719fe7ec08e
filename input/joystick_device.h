// The joystick as input device, through the BIOS joystick service (int 15h, AH = 84h). The
// cursor moves by the stick's deflection on every poll; the first button fires, the second
// reloads.
#pragma once
#include <cstdint>

// The joystick cursor, in screen pixels.
extern int16_t joyX;
extern int16_t joyY;

// Takes the stick's resting readings as its centre.
void JoystickStart();
// 1 on every poll while the first button is held; the cursor position goes to *x, *y always.
int16_t JoystickTrigger(int16_t* x, int16_t* y);
// 1 once for each press of the second button.
int16_t JoystickWeaponDown();
