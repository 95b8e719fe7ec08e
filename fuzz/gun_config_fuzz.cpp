// "GUN.CFG" read as the printer-port gun's start reads it, then a trigger pull turned into a
// position with the file's constants: the input's length aims it at a corner, the middle, an
// edge of the play area or off the screen (one pull an input: each shows a frame).
#include "draw/video_mode.h"
#include "fuzz/support/fuzz_pc.h"
#include "fuzz/support/gun_aim.h"
#include "fuzz/support/program_run.h"
#include "input/printer_gun.h"
#include "input/printer_gun_config.h"

namespace {

using fuzz::Aim;

constexpr Aim kAims[] = {{0, 0, true},      {160, 100, true}, {300, 199, true},
                         {319, 0, true},    {0, 199, true},   {20, 10, true},
                         {319, 199, true},  {160, 100, false}};

void StartAndPull(const Aim& aim) {
    GunStart();
    fuzz::PointGun(aim);
    int16_t x = 0, y = 0;
    fuzz::HoldTrigger(true);
    GunTrigger(&x, &y);
    fuzz::HoldTrigger(false);
    GunTrigger(&x, &y);
    GunWeaponDown();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteGameFile(kGunConfigName, fuzz::SplitInput(data, size, 1)[0]);
    fuzz::ProgramRun run;
    fuzz::FreshPc pc;
    SetVideoMode(0x13, 0);
    gunConstants[0] = gunConstants[1] = {};  // what an earlier input read
    const Aim& aim = fuzz::AimFor(kAims, size);
    run.Run([&] { StartAndPull(aim); });
    return 0;
}
