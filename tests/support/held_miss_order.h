// Where in a pass the gun's held miss mark is drawn again, seen through the recoil the mark
// starts: an INSOP op stops the recoil, and the NXTFRM op of the same pass looks whether it
// runs again. Shared by both games' suites.
#pragma once
#include "draw/gun_cursor.h"
#include "input/input_device.h"
#include "tests/support/runner_fixture.h"

namespace test_support {

// Passes after the miss in which NXTFRM found the recoil running again.
inline int heldMarkPasses = 0;

inline int16_t StopRecoil(Scene*, uint32_t) {
    gunCursor.recoilRunning = 0;
    return 0;
}
inline int16_t NoteRecoil(Scene* s) {
    if (missHoldUntil != 0 && gunCursor.recoilRunning) ++heldMarkPasses;
    return NextFrameDefault(s);
}

class HeldMissOrder : public RunnerTest {
protected:
    // Plays a short scene with the gun as device and one miss at (250, 50).
    int PassesWithMarkAfterInsop() {
        StartPlayer({{"a", 5}});
        Scene* a = AddScene("a", 1, 5);
        a->insop = StopRecoil;
        a->nxtfrm = NoteRecoil;
        gunCursor.gunInUse = 1;
        triggerReads = {{1, 250, 50}};
        RunScenes(a);
        gunCursor.gunInUse = 0;
        return heldMarkPasses;
    }
};

}  // namespace test_support
