/*
 * Plays the device's side of DMA on channel 1: a typical test fills memory, programs the channel
 * through ports, then calls Transfer for one byte at a time and checks the registers. The
 * fixture's helpers pull bytes until the controller refuses and read a 16-bit register in two
 * halves. A programmed count of n moves n + 1 bytes, which the expected sequences rely on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machine/hardware/dma.h"
#include "tests/machine/machine_fixture.h"
#include "tests/support/dma_programming.h"

namespace machine::test {
namespace {

using test_support::ProgramDmaChannel1;

class DmaTest : public ::testing::Test {
protected:
    void SetUp() override {
        m = MakeMachine();
        dma = std::make_unique<DmaController>(*m, kStandardPc.dma);
    }
    uint16_t ReadPair(uint16_t port) {
        // Clears the byte pointer so that the first read is the low half; the separate statements
        // keep the two reads in that order.
        m->Out(0x0C, 0);
        uint8_t low = m->In(port);
        return uint16_t(low | (m->In(port) << 8));
    }
    std::vector<uint8_t> Pull(int n) {
        std::vector<uint8_t> got;
        for (int i = 0; i < n; ++i) {
            auto cycle = dma->Transfer(1);
            // A masked channel gives no cycle, so the result may be shorter than n.
            if (!cycle) break;
            got.push_back(cycle->toDevice);
            lastTerminal = cycle->terminalCount;
        }
        return got;
    }

    std::unique_ptr<Machine> m;
    // Declared after m so that it is destroyed first, while the machine it was built on still
    // exists.
    std::unique_ptr<DmaController> dma;
    bool lastTerminal = false;
};

TEST_F(DmaTest, ChannelsStartMaskedAndTransferNothing) {
    for (int ch = 0; ch < 4; ++ch) EXPECT_FALSE(dma->Transfer(ch).has_value());
}

TEST_F(DmaTest, SingleCycleReadsBytesInOrderThenMasksItselfAtTerminalCount) {
    for (int i = 0; i < 4; ++i) m->mem().Write8(0x23456 + i, uint8_t(0x10 + i));
    ProgramDmaChannel1(*m, 0x23456, 3, 0x48);
    EXPECT_EQ(Pull(10), (std::vector<uint8_t>{0x10, 0x11, 0x12, 0x13}));
    EXPECT_TRUE(lastTerminal);
    EXPECT_TRUE(dma->Masked(1));
    EXPECT_EQ(ReadPair(0x03), 0xFFFF);  // the count after the last byte
    EXPECT_EQ(ReadPair(0x02), 0x345A);
    EXPECT_EQ(m->In(0x83), 0x02);
    EXPECT_EQ(m->In(0x08) & 0x02, 0x02);  // terminal count of channel 1, cleared by the read
    EXPECT_EQ(m->In(0x08) & 0x02, 0x00);
}

TEST_F(DmaTest, AutoInitialiseReloadsAddressAndCountAtTerminalCount) {
    for (int i = 0; i < 3; ++i) m->mem().Write8(0x10000 + i, uint8_t(i + 1));
    ProgramDmaChannel1(*m, 0x10000, 2, 0x58);
    EXPECT_EQ(Pull(7), (std::vector<uint8_t>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_FALSE(dma->Masked(1));
    // Seven bytes are two rounds of three plus one, so the address is one past the base and the
    // count has gone from 2 to 1.
    EXPECT_EQ(dma->CurrentAddress(1), 0x10001u);
    EXPECT_EQ(ReadPair(0x03), 1);
}

TEST_F(DmaTest, AddressWrapsInsideItsPageAndCanCountDown) {
    m->mem().Write8(0x3FFFF, 0xAA);
    m->mem().Write8(0x30000, 0xBB);
    // The byte that would turn up if the address carried into the next page.
    m->mem().Write8(0x40000, 0xCC);
    ProgramDmaChannel1(*m, 0x3FFFF, 1, 0x48);
    EXPECT_EQ(Pull(2), (std::vector<uint8_t>{0xAA, 0xBB}));  // the page does not carry
    ProgramDmaChannel1(*m, 0x30000, 1, 0x48 | 0x20);
    EXPECT_EQ(Pull(2), (std::vector<uint8_t>{0xBB, 0xAA}));
}

TEST_F(DmaTest, WriteTransferStoresTheDeviceByte) {
    ProgramDmaChannel1(*m, 0x5000, 0, 0x44);
    auto cycle = dma->Transfer(1, 0x5A);
    ASSERT_TRUE(cycle.has_value());
    EXPECT_EQ(m->mem().Read8(0x5000), 0x5A);
}

TEST_F(DmaTest, FlipFlopOrdersLowAndHighBytes) {
    ProgramDmaChannel1(*m, 0x1234, 0x0567, 0x48);
    m->Out(0x0C, 0);
    EXPECT_EQ(m->In(0x02), 0x34);
    EXPECT_EQ(m->In(0x02), 0x12);
    EXPECT_EQ(m->In(0x02), 0x34);  // without a clear the pointer keeps alternating
    EXPECT_EQ(ReadPair(0x02), 0x1234);
}

}  // namespace
}  // namespace machine::test
