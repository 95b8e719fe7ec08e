// The C library's heap as a DOS program sees it: it grows in DOS memory blocks, so the
// program's records and file contents come out of the same conventional memory as its DOS
// buffers, and what they take is gone from the largest free block. Inside, each block has a
// 4-byte header and takes whole paragraphs, as a real-mode far heap hands them out.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace machine {

// A block of at least `bytes` bytes, just behind its header (4 bytes into a paragraph), or
// null when DOS has no room for it.
void* Malloc(uint32_t bytes);
// Gives a block from Malloc back; null does nothing.
void Free(void* block);

// A record the program keeps in host form (its links are host pointers): the heap is
// charged `pcBytes`, the record's size on the PC, where its far pointers take 4 bytes; the
// record itself (`hostBytes`, zeroed) lives beside the machine's memory. Null when the heap
// has no room for `pcBytes`.
void* MallocRecord(size_t hostBytes, uint32_t pcBytes);
// Gives a record from MallocRecord back, and its charge; null does nothing.
void FreeRecord(void* record);

// One machine's heap.
class CHeap {
public:
    CHeap() = default;
    CHeap(const CHeap&) = delete;
    CHeap& operator=(const CHeap&) = delete;

    // The linear address of a block's data, 0 when there is no room.
    uint32_t Allocate(uint32_t bytes);
    void Release(uint32_t address);
    void* AllocateRecord(size_t hostBytes, uint32_t pcBytes);
    void ReleaseRecord(void* record);
    // The free paragraphs at the top of the heap go back to DOS. Called before every DOS
    // memory call of the program's own, so that DOS sees the heap hold no more than its
    // blocks take.
    void GiveBackSlack();
    // DOS memory the heap holds, the DOS header of each of its blocks included.
    uint32_t HeldBytes() const;

    static constexpr uint32_t kBlockHeaderBytes = 4;

private:
    struct Block {
        uint32_t start;       // paragraph of the block's header
        uint32_t paragraphs;  // the whole block, header included
        bool used;
    };
    // A DOS memory block the heap grew into, cut into blocks in address order.
    struct Chunk {
        uint16_t segment;
        uint32_t paragraphs;
        std::vector<Block> blocks;
        size_t firstFree = 0;  // every block before it is in use
    };
    // Host records are cut from pages that live as long as the heap; a freed record's
    // host bytes come back only when no record is left.
    struct RecordHead;
    void* HostBytes(size_t bytes);

    uint32_t Carve(Chunk& chunk, size_t index, uint32_t paragraphs);
    bool Grow(Chunk& chunk, uint32_t paragraphs);
    void ShrinkOrDrop(size_t chunkIndex);
    bool SetBlock(uint16_t segment, uint32_t paragraphs);

    std::vector<Chunk> chunks_;
    std::vector<std::unique_ptr<std::byte[]>> pages_;
    size_t page_ = 0;      // the page records are cut from
    size_t pageUsed_ = 0;  // bytes of it cut
    size_t liveRecords_ = 0;
    bool ownCall_ = false;  // a DOS call of the heap's own is under way
};

}  // namespace machine
