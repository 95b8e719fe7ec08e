#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/hardware/pic.h"
#include "tests/machine/machine_fixture.h"

namespace machine::test {
namespace {

// Puts a handler on the vector of each IRQ that logs "irqN" and sends a non-specific
// end-of-interrupt, to the slave too for IRQ 8-15.
class PicTest : public ::testing::Test {
protected:
    void SetUp() override {
        m = MakeMachine();
        for (int irq = 0; irq < 16; ++irq) {
            uint8_t vector = uint8_t(irq < 8 ? 0x08 + irq : 0x70 + irq - 8);
            FarPtr at = m->RegisterHandler(
                [this, irq](Regs&) {
                    log.push_back("irq" + std::to_string(irq));
                    if (onIrq) onIrq(irq);
                    if (irq >= 8) m->Out(0xA0, 0x20);
                    m->Out(0x20, 0x20);
                },
                "test.irq");
            m->mem().SetVector(vector, at);
        }
    }
    void Unmask(int irq) {
        uint16_t port = irq < 8 ? 0x21 : 0xA1;
        m->Out(port, uint8_t(m->In(port) & ~(1u << (irq & 7))));
    }
    uint8_t InServiceRead(uint16_t port) {
        m->Out(port, 0x0B);  // OCW3: read the in-service register
        return m->In(port);
    }

    std::unique_ptr<Machine> m;
    std::vector<std::string> log;
    std::function<void(int)> onIrq;
};

TEST_F(PicTest, MaskedRequestWaitsUntilItsMaskBitIsCleared) {
    m->pic().Raise(3);  // masked as the BIOS leaves it
    m->In(0x21);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(MasterRequests(*m) & 0x08, 0x08);
    Unmask(3);  // the write that unmasks is the window that lets it in
    EXPECT_EQ(log, (std::vector<std::string>{"irq3"}));
}

TEST_F(PicTest, PendingRequestsAreTakenInPriorityOrder) {
    Unmask(3);
    Unmask(5);
    Unmask(7);
    m->Cli();
    for (int irq : {7, 5, 1, 3}) m->pic().Raise(irq);
    m->Sti();
    EXPECT_EQ(log, (std::vector<std::string>{"irq1", "irq3", "irq5", "irq7"}));
}

TEST_F(PicTest, LevelInServiceBlocksLowerPriorityButNotHigher) {
    Unmask(3);
    Unmask(5);
    onIrq = [this](int irq) {
        if (irq != 3) return;
        m->pic().Raise(5);
        m->pic().Raise(1);
        m->Sti();  // the handler lets interrupts in before its end-of-interrupt
        log.push_back("irq3 eoi");
    };
    m->pic().Raise(3);
    m->In(0x21);
    EXPECT_EQ(log, (std::vector<std::string>{"irq3", "irq1", "irq3 eoi", "irq5"}));
}

TEST_F(PicTest, SlaveRequestArrivesThroughCascadeOnIrq2) {
    Unmask(10);
    uint8_t masterIsr = 0, slaveIsr = 0;
    onIrq = [&](int) {
        masterIsr = InServiceRead(0x20);
        slaveIsr = InServiceRead(0xA0);
    };
    m->pic().Raise(10);
    m->In(0xA1);
    EXPECT_EQ(log, (std::vector<std::string>{"irq10"}));
    EXPECT_EQ(masterIsr, 0x04);
    EXPECT_EQ(slaveIsr, 0x04);
    EXPECT_EQ(m->pic().InService(0), 0);
    EXPECT_EQ(m->pic().InService(1), 0);

    // With the cascade masked on the master, the slave's request waits.
    m->Out(0x21, uint8_t(m->In(0x21) | 0x04));
    m->pic().Raise(10);
    m->In(0xA1);
    EXPECT_EQ(log.size(), 1u);
    Unmask(2);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(PicTest, EndOfInterruptClearsTheRightInServiceLevel) {
    struct Case {
        uint8_t command;
        uint8_t isrAfter;
    };
    // Levels 1 and 3 in service: non-specific clears the highest priority, specific its own.
    const Case cases[] = {{0x20, 0x08}, {0x63, 0x02}, {0x61, 0x08}, {0x65, 0x0A}};
    for (const Case& c : cases) {
        auto pc = MakeMachine();
        pc->Cli();
        pc->Out(0x21, 0x00);
        pc->pic().Raise(3);
        pc->pic().Acknowledge();
        pc->pic().Raise(1);
        pc->pic().Acknowledge();
        ASSERT_EQ(pc->pic().InService(0), 0x0A);
        pc->Out(0x20, c.command);
        pc->Out(0x20, 0x0B);
        EXPECT_EQ(pc->In(0x20), c.isrAfter) << "command " << int(c.command);
    }
}

TEST_F(PicTest, InitialisationSequenceSetsTheVectorBaseAndClearsTheMask) {
    m->Cli();
    m->Out(0x20, 0x11);  // ICW1: cascade, ICW4 follows
    m->Out(0x21, 0x50);  // ICW2: vectors 50h-57h
    m->Out(0x21, 0x04);  // ICW3: slave on IRQ 2
    m->Out(0x21, 0x01);  // ICW4: 8086 mode
    EXPECT_EQ(m->In(0x21), 0x00);
    m->pic().Raise(4);
    EXPECT_EQ(m->pic().Pending(), std::optional<uint8_t>(0x54));
}

}  // namespace
}  // namespace machine::test
