/*
 * Turns single key events into an accelerating aim. KeyboardTrigger does all the reading: an arrow
 * changes the level of its axis, keySpeed turns the level into pixels, and the aim is clamped to
 * the game's limits. Enter is only noted in reloadPending, so KeyboardWeaponDown reports nothing
 * unless KeyboardTrigger is polled too.
 */
#include "input/keyboard_device.h"

#include <algorithm>

#include "base/run_flags.h"
#include "draw/gun_cursor.h"
#include "input/input_device.h"
#include "input/input_limits.h"
#include "machine/pc.h"

int16_t keyLevelX = 0;
int16_t keyLevelY = 0;
// One entry for each level 0..kMaxLevel; the first must be 0 so that an idle axis stands still.
const int16_t keySpeed[10] = {0, 1, 2, 4, 8, 10, 12, 14, 16, 18};

namespace {

constexpr int kFireKey = ' ';
constexpr int kReloadKey = '\r';
constexpr int16_t kMaxLevel = 9;

struct ArrowKey {
    uint8_t scanCode;
    int16_t stepX, stepY;
};
const ArrowKey kArrowKeys[] = {
    {0x48, 0, -1}, {0x50, 0, +1}, {0x4B, -1, 0}, {0x4D, +1, 0},  // arrows
    {0x73, -2, 0}, {0x74, +2, 0}, {0x8D, 0, -2}, {0x91, 0, +2},  // Ctrl + arrows
};

int16_t reloadPending = 0;

// Repeated right arrows give levels 1, 2, 3, 4 and so 1, 2, 4, 8 pixels; with Ctrl the levels run
// 2, 4, 6, 8, 9.
int16_t NextLevel(int16_t level, int16_t step) {
    if (level == 0) return step;
    // A key for the other axis ends the run on this one.
    if (step == 0) return 0;
    if ((step > 0) != (level > 0)) return step;  // a reversal restarts at the new step
    return int16_t(std::clamp(level + step, -int(kMaxLevel), int(kMaxLevel)));
}

int16_t PixelStep(int16_t level) {
    int16_t pixels = keySpeed[level < 0 ? -level : level];
    return level < 0 ? int16_t(-pixels) : pixels;
}

}  // namespace

void KeyboardStart() {
    aimX = 10;
    aimY = 10;
    deviceReady = 1;
}

int16_t KeyboardTrigger(int16_t* x, int16_t* y) {
    int16_t stepX = 0, stepY = 0;
    int16_t fired = 0;
    if (machine::KbHit()) {
        int key = machine::GetCh();
        if (key == kFireKey) {
            *x = aimX;
            *y = aimY;
            fired = 1;
        } else if (key == 0) {
            // An extended key arrives as 0 and then its scan code. Both must be read in one call,
            // or the next poll would take the code for a plain key.
            int scanCode = machine::GetCh();
            for (const ArrowKey& arrow : kArrowKeys) {
                if (arrow.scanCode != scanCode) continue;
                stepX = arrow.stepX;
                stepY = arrow.stepY;
            }
        } else if (key == kReloadKey) {
            reloadPending = 1;
        }
    }
    // Polls without a movement key or space leave the levels alone, so a gap between key repeats
    // does not lose the speed. Space goes on with both steps 0, which resets both levels.
    if (!fired && stepX == 0 && stepY == 0) return 0;
    keyLevelX = NextLevel(keyLevelX, stepX);
    keyLevelY = NextLevel(keyLevelY, stepY);
    int16_t pixelsX = PixelStep(keyLevelX);
    int16_t pixelsY = PixelStep(keyLevelY);
    if (pixelsX == 0 && pixelsY == 0) return fired;
    aimX = int16_t(std::clamp(aimX + pixelsX, int(kInputLimits.keyMinX), int(kInputLimits.keyMaxX)));
    aimY = int16_t(std::clamp(aimY + pixelsY, int(kInputLimits.keyMinY), int(kInputLimits.keyMaxY)));
    machine::InterruptsOff off;
    MoveGunCursor(aimX, aimY);
    return fired;
}

int16_t KeyboardWeaponDown() {
    int16_t reload = reloadPending;
    reloadPending = 0;
    return reload;
}
