// A program that only polls waits: time moves on in steps to the next device event.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "machine/bios/bios.h"
#include "machine/hardware/pic.h"
#include "machine/hardware/pit.h"
#include "machine/hardware/vga.h"
#include "machine/standard_pc.h"
#include "tests/machine/machine_fixture.h"

namespace machine::test {
namespace {

Machine& FastPc() {
    StandardPcConfig config;
    config.machine.timeMode = TimeMode::kFast;
    return BuildStandardPc(config);
}

// Turns of the loop until `span` of virtual time has passed.
int TurnsFor(Machine& m, Nanoseconds span, const std::function<void(Machine&)>& turn) {
    // Each turn has to move virtual time, or the loop never ends; the last turn may run past the
    // end.
    Nanoseconds end = m.Now() + span;
    int turns = 0;
    for (; m.Now() < end; ++turns) turn(m);
    return turns;
}

struct Loop {
    std::string name;
    std::function<void(Machine&)> turn;
    // True if the loop should move in wait steps, false if it should pay for each access.
    bool waits;
};

// 20 ms: 20 steps of 1 ms and a few device events. Polling at the cost of each access would
// take thousands of turns.
TEST(WaitSteps, LoopsOfPollsWaitAndAnythingElsePaysForEachAccess) {
    const Loop loops[] = {
        {"timer read-back", [](Machine& m) { ReadBackChannel0(m); MasterRequests(m); }, true},
        {"retrace bit", [](Machine& m) { m.In(0x3DA); }, true},
        {"DSP write status", [](Machine& m) { m.In(0x22C); }, true},
        {"gun box status", [](Machine& m) { m.In(0x379); }, true},
        {"joystick switches",
         [](Machine& m) {
             Regs r;
             r.ax = 0x8400;
             r.dx = 0;
             m.SoftwareInterrupt(0x15, r);
         },
         true},
        {"a loop touching no device", [](Machine& m) { m.Yield(); }, true},
        {"retrace bit and a mask write",
         [](Machine& m) {
             m.In(0x3DA);
             // Writes back the mask it reads, which leaves the setting alone; the write is what
             // makes this more than a poll.
             m.Out(0x21, m.pic().Mask(0));
         },
         false},
        {"interrupt mask", [](Machine& m) { m.In(0x21); }, false},
        {"a port nobody claims", [](Machine& m) { m.In(0x2F8); }, false},
    };
    for (const Loop& loop : loops) {
        Machine& m = FastPc();
        int turns = TurnsFor(m, 20 * kMillisecond, loop.turn);
        // At about 1 us an access, 20 ms gives some 20,000 turns of one access or 10,000 of two,
        // so both limits leave plenty of room.
        if (loop.waits)
            EXPECT_LT(turns, 100) << loop.name;
        else
            EXPECT_GT(turns, 5000) << loop.name;
    }
}

TEST(WaitSteps, RetraceWaitEndsAtTheRetraceStartAndEnd) {
    Machine& m = FastPc();
    int reads = 0;
    while (!(m.In(0x3DA) & 0x08)) ++reads;
    // Retraces start at multiples of the period, so rounding down gives the start of the one just
    // seen.
    Nanoseconds start = m.Now() - m.Now() % kStandardPc.frame.retracePeriod;
    EXPECT_LE(m.Now() - start, 2 * kMicrosecond);
    while (m.In(0x3DA) & 0x08) ++reads;
    Nanoseconds end = kStandardPc.frame.NextBeamTime(kStandardPc.frame.retraceEndLine, 0, start);
    EXPECT_GE(m.Now(), end);
    EXPECT_LE(m.Now() - end, 2 * kMicrosecond);
    // A frame of about 14.3 ms takes some 15 steps of 1 ms; paying 1 us a read would take
    // thousands.
    EXPECT_LT(reads, 40);
}

TEST(WaitSteps, StepsReachEachTimerTickAtItsTimeAndNeverPassTheLongestStep) {
    Machine& m = FastPc();
    std::vector<Nanoseconds> ticks;
    m.mem().SetVector(0x1C, m.RegisterHandler([&](Regs&) { ticks.push_back(m.Now()); }, "t.1c"));
    Nanoseconds longestGap = 0;
    Nanoseconds last = m.Now();
    while (ticks.size() < 3) {
        ReadBackChannel0(m);
        MasterRequests(m);
        longestGap = std::max(longestGap, m.Now() - last);
        last = m.Now();
    }
    // Tick i + 1 is due after i + 1 full timer periods. Exact equality shows that no step ran past
    // a tick before its handler was called.
    for (size_t i = 0; i < ticks.size(); ++i)
        EXPECT_EQ(ticks[i], Pit::TimeOfTick(int64_t(i + 1) * kTicksPerPeriod)) << i;
    // The 6 us leave room for a turn's own port accesses, which cost time on top of the step.
    EXPECT_LE(longestGap, Machine::kLongestWaitStep + 6 * kMicrosecond);
}

class RetraceCounter final : public HostLink {
public:
    void OnRetrace() override { ++retraces; }
    int retraces = 0;
};

TEST(WaitSteps, ALoopTouchingNoDeviceLetsTheHostAndItsQuitIn) {
    Machine& m = FastPc();
    RetraceCounter host;
    m.SetHost(&host);
    bool quit = false;
    m.SetQuitHandler([&] { quit = true; });
    int turns = TurnsFor(m, 100 * kMillisecond, [](Machine& pc) { pc.Yield(); });
    EXPECT_LT(turns, 300);
    // At about 14.27 ms a frame, the seventh retrace falls near 99.9 ms, just inside the span.
    EXPECT_EQ(host.retraces, 7);
    m.RequestQuit();
    // The request is held until the program next yields, and the handler runs from there.
    EXPECT_TRUE(m.QuitWaiting());
    m.Yield();
    EXPECT_TRUE(quit);
    EXPECT_FALSE(m.QuitWaiting());
}

}  // namespace
}  // namespace machine::test
