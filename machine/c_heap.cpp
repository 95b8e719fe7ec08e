/*
 * Hands out runs of 16-byte paragraphs from chunks, which are DOS memory blocks split into a list
 * of used and free runs. Allocate takes the first hole that fits, then tries to grow the newest
 * chunk, then asks DOS for a new one; Release joins holes and gives a free chunk end back. The
 * runs of a chunk lie in address order without gaps, and the search, the joining and the resizing
 * rely on that. Records live in host memory but are charged here with a block of their PC size.
 */
#include "machine/c_heap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "machine/pc.h"

namespace machine {

// Sits in front of a host record and links it both ways from records_, so that one record can be
// unlinked without a search and the destructor can find those left over.
struct CHeap::RecordHead {
    uint32_t charge;  // the linear address of the heap block charged for the record
    RecordHead* prev;
    RecordHead* next;
};

namespace {

// Whole paragraphs for the data and its header; even an empty request gets a block of its
// own, so that every result can be freed.
uint32_t ParagraphsFor(uint32_t bytes) {
    // The sum is taken in 64 bits, because a request near 4 GB would wrap in 32 and come out tiny.
    // Data and header of 17 bytes together take (17 + 15) / 16 = 2 paragraphs.
    return uint32_t((uint64_t(bytes) + CHeap::kBlockHeaderBytes + 15) / 16);
}

// Host records sit behind their head, aligned for any record.
constexpr size_t kHeadBytes = (sizeof(void*) * 3 + alignof(std::max_align_t) - 1) /
                              alignof(std::max_align_t) * alignof(std::max_align_t);

CHeap& Heap() { return Machine::Current().heap(); }

}  // namespace

CHeap::~CHeap() {
    while (RecordHead* head = records_) {
        records_ = head->next;
        std::free(head);
    }
}

uint32_t CHeap::Allocate(uint32_t bytes) {
    const uint32_t paragraphs = ParagraphsFor(bytes);
    for (Chunk& chunk : chunks_) {
        // No free run lies below firstFree, so the used ones at the front are not scanned again;
        // Release lowers it when a hole opens further down.
        while (chunk.firstFree < chunk.blocks.size() && chunk.blocks[chunk.firstFree].used)
            ++chunk.firstFree;
        for (size_t i = chunk.firstFree; i < chunk.blocks.size(); ++i) {
            const Block& b = chunk.blocks[i];
            if (!b.used && b.paragraphs >= paragraphs) return Carve(chunk, i, paragraphs);
        }
    }
    // No hole fits: the newest chunk grows if DOS has room behind it, else a new one starts.
    if (!chunks_.empty()) {
        Chunk& last = chunks_.back();
        if (Grow(last, paragraphs)) return Carve(last, last.blocks.size() - 1, paragraphs);
    }
    uint16_t segment = 0;
    // DOS counts paragraphs in 16 bits, so the range check has to come before the cast, which
    // would cut 10001h down to 1.
    if (paragraphs > 0xFFFF || DosAllocMem(uint16_t(paragraphs), &segment) != 0) return 0;
    chunks_.push_back({segment, paragraphs, {{segment, paragraphs, false}}});
    return Carve(chunks_.back(), 0, paragraphs);
}

uint32_t CHeap::Carve(Chunk& chunk, size_t index, uint32_t paragraphs) {
    Block& b = chunk.blocks[index];
    // Copied now because the insert below may move the list and leave b dangling.
    const uint32_t start = b.start;
    if (b.paragraphs > paragraphs) {
        Block rest{start + paragraphs, b.paragraphs - paragraphs, false};
        b.paragraphs = paragraphs;
        b.used = true;
        chunk.blocks.insert(chunk.blocks.begin() + std::ptrdiff_t(index) + 1, rest);
    } else {
        b.used = true;
    }
    return start * 16 + kBlockHeaderBytes;
}

bool CHeap::Grow(Chunk& chunk, uint32_t paragraphs) {
    const Block& tail = chunk.blocks.back();
    const uint32_t have = tail.used ? 0 : tail.paragraphs;
    // A free tail counts towards the request: a chunk of 100 paragraphs with 30 free at its end
    // needs a total of 120 for a request of 50. With a used tail it needs 150.
    const uint32_t total = chunk.paragraphs + paragraphs - have;
    if (total > 0xFFFF || DosSetBlock(chunk.segment, uint16_t(total), nullptr) != 0) return false;
    if (tail.used) {
        // The new run starts at the old end of the chunk, so chunk.paragraphs may be raised only
        // after this.
        chunk.blocks.push_back({chunk.segment + chunk.paragraphs, paragraphs, false});
    } else {
        chunk.blocks.back().paragraphs = paragraphs;
    }
    chunk.paragraphs = total;
    return true;
}

void CHeap::Release(uint32_t address) {
    const uint32_t start = (address - kBlockHeaderBytes) / 16;
    for (size_t c = 0; c < chunks_.size(); ++c) {
        Chunk& chunk = chunks_[c];
        if (start < chunk.segment || start >= chunk.segment + chunk.paragraphs) continue;
        auto at = std::lower_bound(chunk.blocks.begin(), chunk.blocks.end(), start,
                                   [](const Block& b, uint32_t s) { return b.start < s; });
        // An address that is not the start of a used run, such as one already released, is
        // ignored.
        if (at == chunk.blocks.end() || at->start != start || !at->used) return;
        size_t index = size_t(at - chunk.blocks.begin());
        chunk.blocks[index].used = false;
        // Join with the free neighbours, so that holes add up again.
        if (index + 1 < chunk.blocks.size() && !chunk.blocks[index + 1].used) {
            chunk.blocks[index].paragraphs += chunk.blocks[index + 1].paragraphs;
            chunk.blocks.erase(chunk.blocks.begin() + std::ptrdiff_t(index) + 1);
        }
        if (index > 0 && !chunk.blocks[index - 1].used) {
            chunk.blocks[index - 1].paragraphs += chunk.blocks[index].paragraphs;
            chunk.blocks.erase(chunk.blocks.begin() + std::ptrdiff_t(index));
            --index;
        }
        chunk.firstFree = std::min(chunk.firstFree, index);
        if (index + 1 == chunk.blocks.size()) ShrinkOrDrop(c);
        return;
    }
}

// Free memory at the end of a chunk goes back to DOS, as the library gives back the top of
// its heap; a chunk left empty goes whole.
void CHeap::ShrinkOrDrop(size_t chunkIndex) {
    Chunk& chunk = chunks_[chunkIndex];
    const uint32_t free = chunk.blocks.back().paragraphs;
    // The runs fill the chunk, so a free tail as long as the chunk is its only run.
    if (free == chunk.paragraphs) {
        DosFreeMem(chunk.segment);
        chunks_.erase(chunks_.begin() + std::ptrdiff_t(chunkIndex));
        return;
    }
    if (DosSetBlock(chunk.segment, uint16_t(chunk.paragraphs - free), nullptr) != 0) return;
    chunk.paragraphs -= free;
    chunk.blocks.pop_back();
}

void* CHeap::AllocateRecord(size_t hostBytes, uint32_t pcBytes) {
    const uint32_t charge = Allocate(pcBytes);
    if (charge == 0) return nullptr;
    auto* head = static_cast<RecordHead*>(std::calloc(1, kHeadBytes + hostBytes));
    if (!head) throw std::bad_alloc();
    *head = {charge, nullptr, records_};
    if (records_) records_->prev = head;
    records_ = head;
    return reinterpret_cast<char*>(head) + kHeadBytes;
}

void CHeap::ReleaseRecord(void* record) {
    // Steps back over the head that AllocateRecord put in front, so only a pointer from there may
    // come in.
    auto* head = reinterpret_cast<RecordHead*>(static_cast<char*>(record) - kHeadBytes);
    Release(head->charge);
    (head->prev ? head->prev->next : records_) = head->next;
    if (head->next) head->next->prev = head->prev;
    std::free(head);
}

void* Malloc(uint32_t bytes) {
    uint32_t address = Heap().Allocate(bytes);
    return address ? HostPtr(address) : nullptr;
}

void Free(void* block) {
    if (block) Heap().Release(LinearAddress(block));
}

void* MallocRecord(size_t hostBytes, uint32_t pcBytes) {
    return Heap().AllocateRecord(hostBytes, pcBytes);
}

void FreeRecord(void* record) {
    if (record) Heap().ReleaseRecord(record);
}

}  // namespace machine
