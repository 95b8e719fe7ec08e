// The C library's heap as a DOS program sees it: every block is a DOS memory block, so the
// program's records and file contents come out of the same conventional memory as its DOS
// buffers, and what they take is gone from the largest free block.
#pragma once
#include <cstdint>

namespace machine {

// A block of at least `bytes` bytes at the start of a paragraph, or null when DOS has no
// free block that big.
void* Malloc(uint32_t bytes);
// Gives a block from Malloc back to DOS; null does nothing.
void Free(void* block);

}  // namespace machine
