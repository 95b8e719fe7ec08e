// "lightgun.cal" read as the board's start reads it, then one pull, measured and turned into
// a position with the file's offsets: the input's length aims it at the middle, at a corner
// or off the screen (one pull an input: each takes frames of virtual time).
#include "base/run_flags.h"
#include "draw/video_mode.h"
#include "fuzz/support/fuzz_pc.h"
#include "fuzz/support/gun_aim.h"
#include "fuzz/support/program_run.h"
#include "input/board_gun.h"
#include "machine/pc.h"

namespace {

using fuzz::Aim;

constexpr Aim kAims[] = {{160, 100, true}, {319, 199, true}, {160, 100, false}};
// The game polls the trigger once a scene pass, and a pass takes its time: here each poll
// waits for the next event of the PC. A board that never interrupts gives up after 250 ms,
// far fewer turns than this.
constexpr int kMostPolls = 20000;

void Pull(const Aim& aim) {
    fuzz::PointGun(aim);
    int16_t x = 0, y = 0;
    fuzz::HoldTrigger(true);
    LightGunTrigger(&x, &y);
    for (int poll = 0; poll < kMostPolls && lgState == 1; ++poll) {
        machine::Idle();
        LightGunTrigger(&x, &y);
    }
    fuzz::HoldTrigger(false);
    LightGunTrigger(&x, &y);
    LightGunWeaponDown();
}

void StartAndPull(const Aim& aim) {
    LightGunStart();
    if (!deviceReady) return;
    Pull(aim);
    LightGunStop();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteGameFile(kLightGunCalName, fuzz::SplitInput(data, size, 1)[0]);
    fuzz::ProgramRun run;
    fuzz::FreshPc pc;
    SetVideoMode(0x13, 0);
    const Aim& aim = fuzz::AimFor(kAims, size);
    run.Run([&] { StartAndPull(aim); });
    deviceReady = 0;
    return 0;
}
