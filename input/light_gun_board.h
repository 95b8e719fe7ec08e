// The light-gun board's device routines. Until the board is supported it reports no shot and
// no reload.
#pragma once
#include <cstdint>

void LightGunStart();
void LightGunStop();
int16_t LightGunTrigger(int16_t* x, int16_t* y);
int16_t LightGunWeaponDown();
