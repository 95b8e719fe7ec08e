#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "machine/bios/bios.h"
#include "tests/machine/machine_fixture.h"

namespace machine::test {
namespace {

// A small program: hooks 1Ch, then for a while polls the timer read-back and idles. Records
// the virtual time of every tick and every count it read.
std::vector<int64_t> RunRecordedProgram() {
    auto m = MakeMachine(TimeMode::kFast);
    std::vector<int64_t> record;
    m->mem().SetVector(0x1C, m->RegisterHandler([&](Regs&) { record.push_back(m->Now()); },
                                                "test.int1c"));
    while (m->bios().TickCount() < 5) {
        ReadBack rb = ReadBackChannel0(*m);
        record.push_back(rb.count);
        if (rb.count & 0x100) m->Idle();
    }
    record.push_back(m->Now());
    return record;
}

TEST(TimeMode, FastModeRunsTheSameProgramTheSameWayTwice) {
    std::vector<int64_t> first = RunRecordedProgram();
    std::vector<int64_t> second = RunRecordedProgram();
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
}

TEST(TimeMode, ManualModeMovesTimeOnlyWhenTheTestDoes) {
    auto m = MakeMachine(TimeMode::kManual);
    for (int i = 0; i < 1000; ++i) m->In(0x40);
    EXPECT_EQ(m->Now(), 0);
    m->AdvanceTo(5 * kMillisecond);
    EXPECT_EQ(m->Now(), 5 * kMillisecond);
}

TEST(TimeMode, FastModeChargesEachPortAccessAboutAMicrosecond) {
    auto m = MakeMachine(TimeMode::kFast);
    // The mask register: no poll, so no wait either (polling is in wait_steps_test.cpp).
    for (int i = 0; i < 1000; ++i) m->In(0x21);
    EXPECT_EQ(m->Now(), 1000 * kMicrosecond);
}

TEST(TimeMode, RealModeFollowsTheWallClock) {
    auto m = MakeMachine(TimeMode::kReal);
    auto start = std::chrono::steady_clock::now();
    // A program that only waits: virtual time may not run ahead of the wall clock.
    while (m->Now() < 100 * kMillisecond) m->Idle();
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(90));
    // Host work costs no virtual time of its own, but the clock catches up with it: behind
    // the wall clock the waits do not sleep (that would take 40 ms here).
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto sleepingWouldEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(40);
    while (m->Now() < 140 * kMillisecond) m->Idle();
    EXPECT_LT(std::chrono::steady_clock::now(), sleepingWouldEnd);
    EXPECT_GE(m->bios().TickCount(), 2u);
}

}  // namespace
}  // namespace machine::test
