// DOS memory arena: blocks counted in paragraphs, each behind a one-paragraph header, handed
// out first fit from the lowest address, as DOS's default strategy does.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/dos/dos_error.h"

namespace machine {

class DosArena {
public:
    // The arena's first header is at `firstHeader`; the arena ends below `end`, free as one
    // block.
    DosArena(uint16_t firstHeader, uint16_t end);

    // On success the block's segment (its first data paragraph); on failure kDosNoMemory and
    // the largest free block.
    DosError Allocate(uint16_t paragraphs, uint16_t* segmentOrLargest);
    DosError Free(uint16_t segment);
    // On failure for want of room, `largest` gets the most the block could grow to.
    DosError Resize(uint16_t segment, uint16_t paragraphs, uint16_t* largest);
    uint16_t LargestFree() const;

private:
    struct Block {
        uint16_t header;      // data begins at header + 1
        uint16_t paragraphs;  // size of the data
        bool used;
    };
    // Index of the used block whose data starts at `segment`, or -1.
    int FindUsed(uint16_t segment) const;
    // Trims block `index` to `paragraphs`; the rest becomes a free block when it has room for
    // a header and at least one paragraph, else it stays with the block.
    void Trim(size_t index, uint16_t paragraphs);
    // Joins block `index`, if free, with the free block after it.
    void JoinWithNext(size_t index);

    std::vector<Block> blocks_;  // in address order, each ending where the next begins
    // Every block before this index is in use, so first fit starts its search here: a
    // program's heap of thousands of small blocks stays quick to grow.
    size_t firstFree_ = 0;
};

}  // namespace machine
