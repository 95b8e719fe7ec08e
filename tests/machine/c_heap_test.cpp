// The C library's heap on the emulated PC: it grows in DOS memory, and each block takes
// whole paragraphs with its 4-byte header.
#include "machine/libc/c_heap.h"

#include <gtest/gtest.h>

#include "machine/machine.h"
#include "machine/pc.h"

namespace machine {
namespace {

uint16_t Largest() {
    uint16_t largest = 0;
    DosAllocMem(0xFFFF, &largest);
    return largest;
}

TEST(CHeap, BlocksTakeWholeParagraphsWithTheirHeaderAndTheTopGoesBack) {
    Machine m({TimeMode::kManual, 600});
    const uint16_t whole = Largest();
    void* record = Malloc(1000);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(LinearAddress(record) % 16, CHeap::kBlockHeaderBytes);
    EXPECT_EQ(Largest(), whole - 63 - 1);  // 1,004 bytes in paragraphs, and the heap's DOS header
    void* twelve = Malloc(12);             // 16 bytes with its header: one paragraph
    void* thirteen = Malloc(13);           // two
    void* empty = Malloc(0);               // a block of its own all the same
    ASSERT_NE(empty, nullptr);
    EXPECT_NE(empty, thirteen);
    EXPECT_EQ(Largest(), whole - 64 - 4);
    Free(twelve);  // a hole below the top: DOS gets nothing back...
    EXPECT_EQ(Largest(), whole - 64 - 4);
    EXPECT_EQ(Malloc(10), twelve);  // ...and the next block that fits takes it
    Free(empty);
    EXPECT_EQ(Largest(), whole - 64 - 3);
    Free(twelve);
    Free(thirteen);
    Free(record);
    Free(nullptr);
    EXPECT_EQ(Largest(), whole);
}

TEST(CHeap, GrowsPastADosBlockInANewChunk) {
    Machine m({TimeMode::kManual, 100});
    const uint16_t whole = Largest();
    void* low = Malloc(100);
    uint16_t dosBlock = 0;
    ASSERT_EQ(DosAllocMem(10, &dosBlock), 0);  // right behind the heap: it cannot grow there
    void* high = Malloc(100);
    ASSERT_NE(high, nullptr);
    EXPECT_GT(LinearAddress(high), uint32_t(dosBlock) * 16);
    EXPECT_EQ(Largest(), whole - (7 + 1) - (10 + 1) - (7 + 1));
    Free(low);
    Free(high);
    DosFreeMem(dosBlock);
    EXPECT_EQ(Largest(), whole);
}

TEST(CHeap, RecordsAreChargedTheirSizeOnThePc) {
    Machine m({TimeMode::kManual, 100});
    const uint16_t whole = Largest();
    auto* record = static_cast<char*>(MallocRecord(300, 114));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record[0] | record[299], 0);  // zeroed
    EXPECT_EQ(Largest(), whole - 8 - 1);  // 118 bytes with the header
    void* left = MallocRecord(16, 200);   // never freed: the machine takes it along
    ASSERT_NE(left, nullptr);
    FreeRecord(record);  // a hole below the one left
    FreeRecord(nullptr);
    EXPECT_EQ(Largest(), whole - 8 - 13 - 1);
}

TEST(CHeap, RequestBeyondTheLargestFreeBlockGivesNull) {
    Machine m({TimeMode::kManual, 20});
    const uint32_t room = uint32_t(Largest()) * 16 - CHeap::kBlockHeaderBytes;
    EXPECT_EQ(Malloc(room + 1), nullptr);
    EXPECT_EQ(Malloc(0x100000), nullptr);  // more than a 16-bit paragraph count
    EXPECT_EQ(MallocRecord(8, room + 1), nullptr);
    EXPECT_NE(Malloc(room), nullptr);
    EXPECT_EQ(Largest(), 0);
}

}  // namespace
}  // namespace machine
