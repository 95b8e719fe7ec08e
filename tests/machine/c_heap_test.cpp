// The C library's heap on the emulated PC: its blocks are DOS memory blocks.
#include "machine/c_heap.h"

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

TEST(CHeap, BlocksComeFromDosMemoryWithTheirHeadersAndGoBack) {
    Machine m({TimeMode::kManual, 600});
    const uint16_t whole = Largest();
    void* record = Malloc(1000);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(LinearAddress(record) % 16, 0u);
    EXPECT_EQ(Largest(), whole - 63 - 1);  // 1000 bytes in whole paragraphs, and a header
    void* empty = Malloc(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_NE(empty, record);
    EXPECT_EQ(Largest(), whole - 64 - 2);
    Free(record);
    Free(empty);
    Free(nullptr);
    EXPECT_EQ(Largest(), whole);
}

TEST(CHeap, RequestBeyondTheLargestFreeBlockGivesNull) {
    Machine m({TimeMode::kManual, 20});
    EXPECT_EQ(Malloc(uint32_t(Largest()) * 16 + 1), nullptr);
    EXPECT_EQ(Malloc(0x100000), nullptr);  // more than a 16-bit paragraph count
    EXPECT_NE(Malloc(uint32_t(Largest()) * 16), nullptr);
    EXPECT_EQ(Largest(), 0);
}

}  // namespace
}  // namespace machine
