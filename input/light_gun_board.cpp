/*
 * The polls return 0 at once and leave the caller's position unwritten.
 */
#include "input/light_gun_board.h"

void LightGunStart() {}
void LightGunStop() {}
int16_t LightGunTrigger(int16_t*, int16_t*) { return 0; }
int16_t LightGunWeaponDown() { return 0; }
