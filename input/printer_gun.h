// The printer-port light gun's device routines. Until the gun box is supported no gun is
// found: nothing fires and nothing reloads.
#pragma once
#include <cstdint>

void GunStart();
int16_t GunTrigger(int16_t* x, int16_t* y);
int16_t GunWeaponDown();
