#include "input/input_device.h"

namespace {
// Until the devices are wired, every letter installs a device that never fires.
void NoStart() {}
void NoStop() {}
int16_t NoTrigger(int16_t*, int16_t*) { return 0; }
int16_t NoWeaponDown() { return 0; }
}  // namespace

InputDeviceSlots InputDevice = {NoStart, NoStop, NoTrigger, NoWeaponDown};
int16_t gunInUse = 0;

bool SelectInputDevice(char letter) {
    switch (letter) {
        case 'M': case 'm': gunInUse = 0; return true;
        case 'G': case 'g': gunInUse = 1; return true;
        case 'J': case 'K': case 'L': return true;
        default: return false;
    }
}
