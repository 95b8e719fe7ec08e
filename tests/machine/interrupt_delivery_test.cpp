/*
 * Pins down the moments at which a machine lets in a hardware request, a software interrupt or a
 * request to quit. Tests put handlers in the vector table, raise a request or move the clock past
 * a timer tick, then reach a point where delivery can happen: Sti, RestoreFlags, a port access or
 * Idle. What the handlers logged, the BIOS tick count and the controller's registers show whether
 * delivery came at the right point. Hardware handlers must send their own end-of-interrupt to port
 * 0x20, or their level stays in service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/bios/bios.h"
#include "machine/hardware/pic.h"
#include "tests/machine/machine_fixture.h"

namespace machine::test {
namespace {

TEST(InterruptDelivery, TimerTickCountsOnlyWhileInterruptsAreEnabled) {
    auto m = MakeMachine();
    m->Cli();
    // kTickPeriod is rounded down, so advancing by it alone could stop just short of the tick; the
    // extra microsecond makes sure it has passed.
    m->AdvanceTo(kTickPeriod + kMicrosecond);
    EXPECT_EQ(m->bios().TickCount(), 0u);
    EXPECT_EQ(MasterRequests(*m) & 1, 1);
    m->Sti();
    EXPECT_EQ(m->bios().TickCount(), 1u);
    // Zero means the BIOS handler has finished and sent its end-of-interrupt, not merely counted.
    EXPECT_EQ(m->pic().InService(0), 0);
}

TEST(InterruptDelivery, RestoringFlagsThatHadInterruptsOnLetsThePendingTickIn) {
    auto m = MakeMachine();
    // Taken before Cli, so the saved word has the interrupt flag set and restoring it opens the
    // same window as Sti.
    uint16_t saved = m->SaveFlags();
    m->Cli();
    m->AdvanceTo(kTickPeriod + kMicrosecond);
    EXPECT_EQ(m->bios().TickCount(), 0u);
    m->RestoreFlags(saved);
    EXPECT_EQ(m->bios().TickCount(), 1u);
}

// A handler on IRQ 3 that raises IRQ 1 (higher priority) and touches ports before its
// end-of-interrupt; whether IRQ 1 comes in depends on the handler enabling interrupts.
std::vector<std::string> RunNestingCase(bool handlerEnablesInterrupts) {
    auto m = MakeMachine();
    std::vector<std::string> log;
    m->mem().SetVector(0x09, m->RegisterHandler(
                                 [&](Regs&) {
                                     log.push_back("irq1");
                                     m->Out(0x20, 0x20);
                                 },
                                 "test.irq1"));
    m->mem().SetVector(0x0B, m->RegisterHandler(
                                 [&](Regs&) {
                                     log.push_back("irq3 enter");
                                     EXPECT_FALSE(m->InterruptFlag());
                                     EXPECT_TRUE(m->InHandler());
                                     // IRQ 1 outranks the level in service, so the controller
                                     // would pass it on; only the cleared interrupt flag can hold
                                     // it back.
                                     m->pic().Raise(1);
                                     if (handlerEnablesInterrupts) m->Sti();
                                     // The port read and Idle are both chances to deliver. With
                                     // the flag off neither may let IRQ 1 in, so it is logged
                                     // after "irq3 leave".
                                     m->In(0x21);
                                     m->Idle();
                                     log.push_back("irq3 leave");
                                     m->Out(0x20, 0x20);
                                 },
                                 "test.irq3"));
    // 0xB0 has bits 0-3 clear, so IRQ 1 is open as well, which the nested case needs.
    m->Out(0x21, 0xB0);  // unmask IRQ 3
    m->pic().Raise(3);
    m->In(0x21);
    EXPECT_TRUE(m->InterruptFlag());  // IRET gave the flags back
    return log;
}

TEST(InterruptDelivery, NothingInterruptsAHandlerUnlessItEnablesInterrupts) {
    EXPECT_EQ(RunNestingCase(false),
              (std::vector<std::string>{"irq3 enter", "irq3 leave", "irq1"}));
    EXPECT_EQ(RunNestingCase(true),
              (std::vector<std::string>{"irq3 enter", "irq1", "irq3 leave"}));
}

TEST(InterruptDelivery, IdleWaitForThreeTicksTakesTwoToThreePeriods) {
    auto m = MakeMachine(TimeMode::kFast);
    // Starting a third of the way into a period, the first tick is two thirds of a period off and
    // the third comes after about 2.67 periods, inside the bounds below.
    m->AdvanceTo(kTickPeriod / 3);
    uint32_t start = m->bios().TickCount();
    Nanoseconds t0 = m->Now();
    while (m->bios().TickCount() - start < 3) m->Idle();
    Nanoseconds waited = m->Now() - t0;
    EXPECT_GE(waited, 2 * kTickPeriod);
    EXPECT_LE(waited, 3 * kTickPeriod);
}

TEST(InterruptDelivery, TimerTickChainsToTheUserTickVectorAfterCounting) {
    auto m = MakeMachine();
    struct Seen {
        uint32_t ticks;
        bool interruptFlag;
        uint8_t inService;
    };
    std::vector<Seen> seen;
    // Read before the vector is replaced; read later, it would give the new handler, which would
    // then chain to itself.
    FarPtr previous = m->mem().Vector(0x1C);
    m->mem().SetVector(0x1C, m->RegisterHandler(
                                 [&](Regs& r) {
                                     seen.push_back({m->bios().TickCount(), m->InterruptFlag(),
                                                     m->pic().InService(0)});
                                     m->CallFar(previous, r);  // chain, as a hook does
                                 },
                                 "test.int1c"));
    m->AdvanceTo(3 * kTickPeriod + kMicrosecond);
    ASSERT_EQ(seen.size(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        // The count already includes the current tick when the hook runs, so the first call sees 1
        // and not 0.
        EXPECT_EQ(seen[i].ticks, i + 1);
        EXPECT_FALSE(seen[i].interruptFlag);
        EXPECT_EQ(seen[i].inService, 0x01);  // the BIOS sends its EOI after 1Ch returns
    }
    EXPECT_EQ(m->pic().InService(0), 0);
}

TEST(InterruptDelivery, TickCountWrapsAtMidnightAndSetsTheRolloverFlag) {
    auto m = MakeMachine();
    m->bios().SetTickCount(Bios::kTicksPerDay - 1);
    m->AdvanceTo(kTickPeriod + kMicrosecond);
    EXPECT_EQ(m->bios().TickCount(), 0u);
    // A segment counts 16-byte units, so the shift by 4 gives the linear address that the flag's
    // offset is added to.
    EXPECT_EQ(m->mem().Read8((kBiosDataSeg << 4) + bda::kMidnight), 1);
}

TEST(InterruptDelivery, SoftwareInterruptRunsWithInterruptsOffAndRestoresTheFlag) {
    auto m = MakeMachine();
    // Starts as true so that a handler that never ran would fail the check too.
    bool flagInside = true;
    m->mem().SetVector(0x60, m->RegisterHandler(
                                 [&](Regs& r) {
                                     flagInside = m->InterruptFlag();
                                     r.ax = 0x1234;
                                 },
                                 "test.int60"));
    Regs r;
    m->SoftwareInterrupt(0x60, r);
    EXPECT_FALSE(flagInside);
    EXPECT_TRUE(m->InterruptFlag());
    EXPECT_EQ(r.ax, 0x1234);
}

TEST(InterruptDelivery, QuitRequestWaitsForInterruptsOnAndOutsideHandlers) {
    auto m = MakeMachine();
    int quits = 0;
    m->SetQuitHandler([&] { ++quits; });
    m->mem().SetVector(0x0B, m->RegisterHandler(
                                 [&](Regs&) {
                                     m->RequestQuit();
                                     // Interrupts are on for the port read that follows, so being
                                     // inside the handler is the only thing left to delay the
                                     // quit.
                                     m->Sti();
                                     m->In(0x21);
                                     m->Out(0x20, 0x20);
                                 },
                                 "test.irq3"));
    m->Out(0x21, 0xB0);
    m->Cli();
    m->pic().Raise(3);
    m->Sti();  // the handler asks to quit, with interrupts on, but inside the handler
    EXPECT_EQ(quits, 1);  // taken as soon as the handler has returned
    // A second machine tests the other condition by itself: no handler runs, only the interrupt
    // flag is off. quits carries on from 1, so it must stay there until Sti.
    auto other = MakeMachine();
    other->SetQuitHandler([&] { ++quits; });
    other->Cli();
    other->RequestQuit();
    other->In(0x21);
    other->Idle();
    EXPECT_EQ(quits, 1);
    other->Sti();
    EXPECT_EQ(quits, 2);
}

int gFunctionCalls = 0;
void CountCall() { ++gFunctionCalls; }
void OtherFunction() {}

TEST(InterruptDelivery, HostFunctionKeepsOneFarAddressAndRunsThere) {
    auto m = MakeMachine();
    FarPtr first = m->FunctionAddress(CountCall, "test.count");
    // Asking again for the same function must find the existing entry, so that an address already
    // stored in a vector stays the function's one address.
    EXPECT_EQ(m->FunctionAddress(CountCall, "test.count"), first);
    EXPECT_FALSE(m->FunctionAddress(OtherFunction, "test.other") == first);
    EXPECT_EQ(first.seg, kRomSeg);
    m->mem().SetVector(0x61, first);
    Regs r;
    m->SoftwareInterrupt(0x61, r);
    EXPECT_EQ(gFunctionCalls, 1);
}

}  // namespace
}  // namespace machine::test
