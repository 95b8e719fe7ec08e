#include "input/printer_gun.h"

void GunStart() {}
int16_t GunTrigger(int16_t*, int16_t*) { return 0; }
int16_t GunWeaponDown() { return 0; }
