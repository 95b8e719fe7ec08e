// "lightgun.cal" read as the board's start reads it, then a pull aimed at the middle, one at
// a corner and one off the screen, each measured and turned into a position with the file's
// offsets.
#include "draw/video_mode.h"
#include "fuzz/support/fuzz_pc.h"
#include "fuzz/support/program_run.h"
#include "input/light_gun_board.h"
#include "machine/pc.h"
#include "movie/playback_clock.h"
#include "shell/run_flags.h"

namespace {

struct Aim {
    int x, y;
    bool onScreen;
};
constexpr Aim kAims[] = {{160, 100, true}, {319, 199, true}, {160, 100, false}};
// A measurement takes two frames; more polls than that means the board never answered.
constexpr int kMostPolls = 200000;
// The trigger is let go for longer than the device's release delay.
constexpr uint32_t kReleaseTime = 150000;

void Pull(machine::HostInput& input, const Aim& aim) {
    input.x = aim.x;
    input.y = aim.y;
    input.onScreen = aim.onScreen;
    int16_t x = 0, y = 0;
    input.left = true;
    LightGunTrigger(&x, &y);
    for (int poll = 0; poll < kMostPolls && lgState == 1; ++poll) LightGunTrigger(&x, &y);
    input.left = false;
    uint32_t start = MovieClock();
    while (MovieClock() - start < kReleaseTime) machine::Idle();
    LightGunTrigger(&x, &y);
    LightGunWeaponDown();
}

void PullThrice() {
    LightGunStart();
    if (!deviceReady) return;
    machine::HostInput& input = machine::Machine::Current().input();
    for (const Aim& aim : kAims) Pull(input, aim);
    LightGunStop();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteGameFile(kLightGunCalName, fuzz::SplitInput(data, size, 1)[0]);
    fuzz::ProgramRun run;
    fuzz::FreshPc pc;
    SetVideoMode(0x13, 0);
    run.Run(PullThrice);
    deviceReady = 0;
    return 0;
}
