/*
 * Keeps the arena as a vector of adjoining blocks, used and free, in address order. Allocate takes
 * the first free block that is large enough and Trim splits off the excess, while Free and Resize
 * look their block up by segment. Each public call leaves no two free blocks side by side.
 * Inserting or erasing a block shifts the indexes after it, so the order of steps matters.
 */
#include "machine/dos/dos_arena.h"

#include <algorithm>

namespace machine {

DosArena::DosArena(uint16_t firstHeader, uint16_t end) {
    // One paragraph goes to the header: an arena from 1000h to 2000h starts with FFFh paragraphs
    // free and data at 1001h.
    blocks_.push_back({firstHeader, uint16_t(end - firstHeader - 1), false});
}

DosError DosArena::Allocate(uint16_t paragraphs, uint16_t* segmentOrLargest) {
    while (firstFree_ < blocks_.size() && blocks_[firstFree_].used) ++firstFree_;
    for (size_t i = firstFree_; i < blocks_.size(); ++i) {
        Block& b = blocks_[i];
        if (b.used || b.paragraphs < paragraphs) continue;
        b.used = true;
        *segmentOrLargest = uint16_t(b.header + 1);
        // Trim may insert into blocks_ and leave b dangling, so the segment is stored before it.
        Trim(i, paragraphs);
        return kDosOk;
    }
    *segmentOrLargest = LargestFree();
    return kDosNoMemory;
}

DosError DosArena::Free(uint16_t segment) {
    int index = FindUsed(segment);
    if (index < 0) return kDosBadBlock;
    blocks_[size_t(index)].used = false;
    // After the joins the free block starts at index or at the one before it.
    firstFree_ = std::min(firstFree_, size_t(std::max(index - 1, 0)));
    // The later neighbour is joined first, because joining with the earlier one erases the entry
    // at index.
    JoinWithNext(size_t(index));
    if (index > 0) JoinWithNext(size_t(index - 1));
    return kDosOk;
}

DosError DosArena::Resize(uint16_t segment, uint16_t paragraphs, uint16_t* largest) {
    int found = FindUsed(segment);
    if (found < 0) return kDosBadBlock;
    size_t index = size_t(found);
    firstFree_ = std::min(firstFree_, index);  // blocks behind it may come and go
    Block& b = blocks_[index];
    uint32_t room = b.paragraphs;
    bool nextFree = index + 1 < blocks_.size() && !blocks_[index + 1].used;
    if (nextFree) room += 1u + blocks_[index + 1].paragraphs;
    if (paragraphs > room) {
        if (largest) *largest = uint16_t(room);
        return kDosNoMemory;
    }
    // Growth swallows the whole free neighbour, header included, and Trim gives back the excess:
    // 10 paragraphs before a free 5 make 16, and a request for 12 leaves 3 free.
    if (paragraphs > b.paragraphs) {
        b.paragraphs = uint16_t(room);
        blocks_.erase(blocks_.begin() + std::ptrdiff_t(index) + 1);
    }
    Trim(index, paragraphs);
    return kDosOk;
}

uint16_t DosArena::LargestFree() const {
    uint16_t largest = 0;
    for (const Block& b : blocks_)
        if (!b.used) largest = std::max(largest, b.paragraphs);
    return largest;
}

int DosArena::FindUsed(uint16_t segment) const {
    auto at = std::lower_bound(blocks_.begin(), blocks_.end(), segment,
                               [](const Block& b, uint16_t s) { return b.header + 1 < s; });
    // A segment that points inside a block lands on the block after it and fails the comparison.
    if (at == blocks_.end() || !at->used || at->header + 1 != segment) return -1;
    return int(at - blocks_.begin());
}

void DosArena::Trim(size_t index, uint16_t paragraphs) {
    Block& b = blocks_[index];
    // A lone header with no room behind it is no use as a free block, unless it joins the
    // free block after it.
    const bool nextFree = index + 1 < blocks_.size() && !blocks_[index + 1].used;
    // Shrinking 10 to 9 before a free 5 splits off a bare header, which joins to make 6 free;
    // before a used block all 10 stay.
    if (b.paragraphs == paragraphs || (b.paragraphs - paragraphs < 2 && !nextFree)) return;
    Block rest{uint16_t(b.header + 1 + paragraphs), uint16_t(b.paragraphs - paragraphs - 1), false};
    b.paragraphs = paragraphs;
    blocks_.insert(blocks_.begin() + std::ptrdiff_t(index) + 1, rest);
    JoinWithNext(index + 1);
}

void DosArena::JoinWithNext(size_t index) {
    if (index + 1 >= blocks_.size()) return;
    Block& b = blocks_[index];
    const Block& next = blocks_[index + 1];
    if (b.used || next.used) return;
    b.paragraphs = uint16_t(b.paragraphs + 1 + next.paragraphs);
    blocks_.erase(blocks_.begin() + std::ptrdiff_t(index) + 1);
}

}  // namespace machine
