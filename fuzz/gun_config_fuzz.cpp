// "GUN.CFG" read as the printer-port gun's start reads it, then trigger pulls aimed all over
// the screen and off it, each turned into a position with the file's constants.
#include "draw/video_mode.h"
#include "fuzz/support/fuzz_pc.h"
#include "fuzz/support/program_run.h"
#include "input/gun_config.h"
#include "input/printer_gun.h"

namespace {

struct Aim {
    int x, y;
    bool onScreen;
};
constexpr Aim kAims[] = {{0, 0, true},      {160, 100, true}, {300, 199, true},
                         {319, 0, true},    {0, 199, true},   {20, 10, true},
                         {319, 199, true},  {160, 100, false}};

void PullEverywhere() {
    GunStart();
    machine::HostInput& input = machine::Machine::Current().input();
    for (const Aim& aim : kAims) {
        input.x = aim.x;
        input.y = aim.y;
        input.onScreen = aim.onScreen;
        int16_t x = 0, y = 0;
        input.left = true;
        GunTrigger(&x, &y);
        input.left = false;
        GunTrigger(&x, &y);
        GunWeaponDown();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteGameFile(kGunConfigName, fuzz::SplitInput(data, size, 1)[0]);
    fuzz::ProgramRun run;
    fuzz::FreshPc pc;
    SetVideoMode(0x13, 0);
    run.Run(PullEverywhere);
    return 0;
}
