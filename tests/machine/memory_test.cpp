#include <gtest/gtest.h>

#include <memory>

#include "machine/memory.h"

namespace machine::test {
namespace {

TEST(MemoryTest, Fill16WritesTheWordLowByteFirstAndWrapsAtTheTopOfTheAddressSpace) {
    auto mem = std::make_unique<Memory>();
    // Longer than the fill's block and ending past the top, from an odd address.
    const uint32_t start = kAddressSpace - 9001;
    const size_t words = 5000;
    mem->Fill16(start, 0x0720, words);
    EXPECT_EQ(mem->Read8(start - 1), 0);
    for (size_t word = 0; word < words; ++word)
        ASSERT_EQ(mem->Read16(uint32_t(start + 2 * word)), 0x0720) << word;
    uint32_t end = uint32_t(start + 2 * words) & (kAddressSpace - 1);
    EXPECT_EQ(end, 999u);
    EXPECT_EQ(mem->Read8(end), 0);
}

}  // namespace
}  // namespace machine::test
