#include <gtest/gtest.h>

#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "machine/pc.h"

namespace machine {
namespace {

constexpr uint16_t kTop = 0xA000;  // end of conventional memory

uint16_t AllocOrFail(uint16_t paragraphs) {
    uint16_t seg = 0;
    EXPECT_EQ(DosAllocMem(paragraphs, &seg), 0) << paragraphs << " paragraphs";
    return seg;
}

uint16_t Largest() {
    uint16_t largest = 0;
    EXPECT_EQ(DosAllocMem(0xFFFF, &largest), kDosNoMemory);
    return largest;
}

TEST(DosMemory, ArenaIsTheTopOfConventionalMemoryOfTheFreeSize) {
    for (uint32_t kb : {600u, 100u, 0u}) {
        MachineSettings s;
        s.freeConventionalKb = kb;
        Machine m(s);
        uint16_t largest = Largest();
        EXPECT_EQ(largest, kb * 64) << kb << " KB";
        if (largest == 0) continue;
        // The whole arena in one block: its data runs up to A000h.
        EXPECT_EQ(AllocOrFail(largest) + largest, kTop) << kb << " KB";
        EXPECT_EQ(Largest(), 0);
    }
}

TEST(DosMemory, FreeSizeAboveWhatDosLeavesIsCapped) {
    MachineSettings s;
    s.freeConventionalKb = 640;
    Machine m(s);
    EXPECT_EQ(Largest(), Dos::kMaxFreeConventionalKb * 64);
}

TEST(DosMemory, FailedAllocationGivesErrorAndLargestBlockInRegisters) {
    Machine m({TimeMode::kManual});
    Regs r;
    r.set_ah(0x48);
    r.bx = 0xFFFF;
    Int86(0x21, r);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, kDosNoMemory);
    EXPECT_EQ(r.bx, 600 * 64);
}

TEST(DosMemory, FillerBlockFirstPutsTheBufferAtTheTopOfFreeMemory) {
    Machine m({TimeMode::kManual});
    uint16_t low = AllocOrFail(0x100);  // something already allocated below
    const uint16_t request = 0x3000;
    uint16_t largest = Largest();
    ASSERT_LT(request, largest - 2);

    uint16_t filler = AllocOrFail(uint16_t(largest - request - 2));
    uint16_t buffer = AllocOrFail(request);
    ASSERT_EQ(DosFreeMem(filler), 0);

    // Nothing free is left above the buffer: its block ends at the top of memory, and the
    // free memory is all below it, where the filler was.
    EXPECT_EQ(buffer + request + 1, kTop);
    EXPECT_EQ(Largest(), largest - request - 2);
    EXPECT_EQ(AllocOrFail(1), filler);
    EXPECT_GT(filler, low);
}

TEST(DosMemory, FirstFitTakesTheLowestFreeBlockBigEnough) {
    Machine m({TimeMode::kManual});
    uint16_t a = AllocOrFail(100);
    uint16_t b = AllocOrFail(50);
    uint16_t c = AllocOrFail(300);
    uint16_t d = AllocOrFail(50);
    ASSERT_EQ(DosFreeMem(a), 0);
    ASSERT_EQ(DosFreeMem(c), 0);

    EXPECT_EQ(AllocOrFail(200), c);        // a is too small; c comes before the rest
    EXPECT_EQ(AllocOrFail(60), a);         // the lowest hole that fits
    EXPECT_EQ(AllocOrFail(99), c + 201);   // what is left of c after its header
    EXPECT_GT(AllocOrFail(200), d);        // no hole is big enough any more
    (void)b;
}

TEST(DosMemory, FreedNeighboursJoinWhateverTheOrder) {
    const int kOrders[][3] = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {0, 2, 1}};
    for (const auto& order : kOrders) {
        Machine m({TimeMode::kManual});
        uint16_t whole = Largest();
        uint16_t blocks[3] = {AllocOrFail(10), AllocOrFail(20), AllocOrFail(30)};
        for (int i : order) ASSERT_EQ(DosFreeMem(blocks[i]), 0);
        EXPECT_EQ(Largest(), whole) << order[0] << order[1] << order[2];
    }
}

TEST(DosMemory, FreeingWhatIsNoBlockIsRefused) {
    Machine m({TimeMode::kManual});
    uint16_t a = AllocOrFail(10);
    EXPECT_EQ(DosFreeMem(uint16_t(a + 1)), kDosBadBlock);
    ASSERT_EQ(DosFreeMem(a), 0);
    EXPECT_EQ(DosFreeMem(a), kDosBadBlock);  // twice
}

TEST(DosMemory, ResizeGrowsIntoTheFreeBlockAfterAndShrinksBack) {
    Machine m({TimeMode::kManual});
    uint16_t a = AllocOrFail(100);
    uint16_t b = AllocOrFail(100);
    uint16_t c = AllocOrFail(100);
    ASSERT_EQ(DosFreeMem(b), 0);

    // a may take its own 100, b's header and b's 100.
    uint16_t largest = 0;
    EXPECT_EQ(DosSetBlock(a, 202, &largest), kDosNoMemory);
    EXPECT_EQ(largest, 201);
    EXPECT_EQ(DosSetBlock(a, 201, &largest), 0);
    EXPECT_EQ(DosSetBlock(c, 0xFFFF, &largest), kDosNoMemory);
    EXPECT_EQ(largest, 600 * 64 - 202);  // its 100, the tail's header, the tail

    // Shrinking gives the rest back as a free block, which then takes allocations.
    EXPECT_EQ(DosSetBlock(a, 50, &largest), 0);
    EXPECT_EQ(AllocOrFail(150), a + 51);
    EXPECT_EQ(DosSetBlock(uint16_t(a + 1), 10, &largest), kDosBadBlock);
}

TEST(DosMemory, ResizeFailureInRegistersLeavesTheBlockAsItWas) {
    Machine m({TimeMode::kManual});
    uint16_t a = AllocOrFail(100);
    uint16_t rest = Largest();
    Regs r;
    r.set_ah(0x4A);
    r.es = a;
    r.bx = 0xFFFF;
    Int86(0x21, r);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, kDosNoMemory);
    EXPECT_EQ(r.bx, 100 + 1 + rest);
    EXPECT_EQ(Largest(), rest);
}

}  // namespace
}  // namespace machine
