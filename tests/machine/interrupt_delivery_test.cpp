#include <gtest/gtest.h>

#include "machine/bios.h"
#include "machine/machine.h"
#include "machine/pic.h"
#include "machine/pit.h"

namespace machine {
namespace {

constexpr Nanoseconds kTickPeriod = 54925493;  // 65536 / 1193182 s

TEST(InterruptDelivery, TimerTickCountsOnlyWhileInterruptsAreEnabled) {
    Machine m({TimeMode::kManual});
    m.Cli();
    m.AdvanceTo(kTickPeriod + kMicrosecond);
    EXPECT_EQ(m.bios().TickCount(), 0u);
    m.Out(0x20, 0x0A);  // OCW3: read the request register
    EXPECT_EQ(m.In(0x20) & 1, 1);
    m.Sti();
    EXPECT_EQ(m.bios().TickCount(), 1u);
    EXPECT_EQ(m.pic().InService(0), 0);
}

TEST(InterruptDelivery, IdleWaitForThreeTicksTakesTwoToThreePeriods) {
    Machine m({TimeMode::kFast});
    m.AdvanceTo(kTickPeriod / 3);
    uint32_t start = m.bios().TickCount();
    Nanoseconds t0 = m.Now();
    while (m.bios().TickCount() - start < 3) m.Idle();
    Nanoseconds waited = m.Now() - t0;
    EXPECT_GE(waited, 2 * kTickPeriod);
    EXPECT_LE(waited, 3 * kTickPeriod);
}

}  // namespace
}  // namespace machine
