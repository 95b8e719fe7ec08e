#include "machine/libc/c_heap.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "machine/pc.h"

namespace machine {

struct alignas(std::max_align_t) CHeap::RecordHead {
    uint32_t charge;  // the linear address of the heap block charged for the record
};

namespace {

// Whole paragraphs for the data and its header; even an empty request gets a block of its
// own, so that every result can be freed.
uint32_t ParagraphsFor(uint32_t bytes) {
    return uint32_t((uint64_t(bytes) + CHeap::kBlockHeaderBytes + 15) / 16);
}

constexpr size_t kPageBytes = 64 * 1024;
// Paragraphs the heap grows by at least.
constexpr uint32_t kGrowStep = 64;

CHeap& Heap() { return Machine::Current().heap(); }

}  // namespace

uint32_t CHeap::Allocate(uint32_t bytes) {
    const uint32_t paragraphs = ParagraphsFor(bytes);
    for (Chunk& chunk : chunks_) {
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
    ownCall_ = true;
    const bool got = paragraphs <= 0xFFFF && DosAllocMem(uint16_t(paragraphs), &segment) == 0;
    ownCall_ = false;
    if (!got) return 0;
    chunks_.push_back({segment, paragraphs, {{segment, paragraphs, false}}});
    return Carve(chunks_.back(), 0, paragraphs);
}

uint32_t CHeap::Carve(Chunk& chunk, size_t index, uint32_t paragraphs) {
    Block& b = chunk.blocks[index];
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
    const bool tailFree = !chunk.blocks.back().used;
    const uint32_t need = paragraphs - (tailFree ? chunk.blocks.back().paragraphs : 0);
    // A step at a time, which saves DOS a call for every small block; exactly what is
    // needed when DOS has no more.
    uint32_t grown = 0;
    for (uint32_t step : {std::max(need, kGrowStep), need}) {
        const uint32_t total = chunk.paragraphs + step;
        if (total <= 0xFFFF && SetBlock(chunk.segment, total)) {
            grown = step;
            break;
        }
    }
    if (grown == 0) return false;
    if (tailFree) {
        chunk.blocks.back().paragraphs += grown;
    } else {
        chunk.blocks.push_back({chunk.segment + chunk.paragraphs, grown, false});
    }
    chunk.paragraphs += grown;
    return true;
}

void CHeap::GiveBackSlack() {
    if (ownCall_) return;
    for (size_t c = chunks_.size(); c-- > 0;)
        if (!chunks_[c].blocks.back().used) ShrinkOrDrop(c);
}

uint32_t CHeap::HeldBytes() const {
    uint32_t paragraphs = 0;
    for (const Chunk& chunk : chunks_) paragraphs += chunk.paragraphs + 1;
    return paragraphs * 16;
}

bool CHeap::SetBlock(uint16_t segment, uint32_t paragraphs) {
    ownCall_ = true;
    bool ok = DosSetBlock(segment, uint16_t(paragraphs), nullptr) == 0;
    ownCall_ = false;
    return ok;
}

void CHeap::Release(uint32_t address) {
    const uint32_t start = (address - kBlockHeaderBytes) / 16;
    for (size_t c = 0; c < chunks_.size(); ++c) {
        Chunk& chunk = chunks_[c];
        if (start < chunk.segment || start >= chunk.segment + chunk.paragraphs) continue;
        auto at = std::lower_bound(chunk.blocks.begin(), chunk.blocks.end(), start,
                                   [](const Block& b, uint32_t s) { return b.start < s; });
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
    if (free == chunk.paragraphs) {
        ownCall_ = true;
        DosFreeMem(chunk.segment);
        ownCall_ = false;
        chunks_.erase(chunks_.begin() + std::ptrdiff_t(chunkIndex));
        return;
    }
    if (!SetBlock(chunk.segment, chunk.paragraphs - free)) return;
    chunk.paragraphs -= free;
    chunk.blocks.pop_back();
}

void* CHeap::HostBytes(size_t bytes) {
    bytes = (bytes + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
            alignof(std::max_align_t);
    if (bytes > kPageBytes) throw std::bad_alloc();  // no record of the program is that big
    if (pages_.empty() || pageUsed_ + bytes > kPageBytes) {
        if (!pages_.empty()) ++page_;
        if (page_ == pages_.size())
            pages_.push_back(std::make_unique<std::byte[]>(kPageBytes));
        pageUsed_ = 0;
    }
    void* at = pages_[page_].get() + pageUsed_;
    pageUsed_ += bytes;
    return at;
}

void* CHeap::AllocateRecord(size_t hostBytes, uint32_t pcBytes) {
    const uint32_t charge = Allocate(pcBytes);
    if (charge == 0) return nullptr;
    auto* head = static_cast<RecordHead*>(HostBytes(sizeof(RecordHead) + hostBytes));
    head->charge = charge;
    ++liveRecords_;
    return std::memset(head + 1, 0, hostBytes);
}

void CHeap::ReleaseRecord(void* record) {
    Release((static_cast<RecordHead*>(record) - 1)->charge);
    if (--liveRecords_ == 0) page_ = pageUsed_ = 0;  // every page may be cut afresh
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
