/*
 * Replaces exit and the heap's entry points so that one process can run many readers in turn.
 * While a ProgramRun exists, `held` points at three sets of block addresses; the allocating wraps
 * add to them, the freeing wraps take away, and the destructor gives back what is left. Run sets
 * the landing that the exit wrap jumps to, with the status passed in a global. Outside a run the
 * wraps only forward to the real functions.
 */
#include "fuzz/support/program_run.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <unordered_set>

#include "fuzz/support/fuzz_pc.h"

extern "C" {
[[noreturn]] void __real_exit(int status);
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);
void __real_free(void* block);
void* __real__Znwm(size_t size);
void* __real__Znam(size_t size);
void __real__ZdlPv(void* block);
void __real__ZdaPv(void* block);
void __real__ZdlPvm(void* block, size_t size);
void __real__ZdaPvm(void* block, size_t size);
}

namespace {

// The set of held blocks takes its own memory past the wraps. Its nodes come back to a free
// list of their own instead of the heap: under AddressSanitizer every block costs a stack
// trace, and a node for each of the reader's blocks doubled what its allocations cost.
template <typename T>
struct UnheldAllocator {
    using value_type = T;
    UnheldAllocator() = default;
    template <typename U>
    UnheldAllocator(const UnheldAllocator<U>&) {}
    T* allocate(size_t n) {
        // Only requests for a single T use the spare list; larger arrays go straight to the real
        // malloc and free.
        if (n == 1 && spare) {
            void* p = spare;
            spare = spare->next;
            return static_cast<T*>(p);
        }
        void* p = __real_malloc(n * sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) {
        if (n != 1) return __real_free(p);
        // The link is written into the freed block itself, which is why T must be at least as
        // large and as strictly aligned as Spare.
        spare = new (p) Spare{spare};
    }
    friend bool operator==(const UnheldAllocator&, const UnheldAllocator&) { return true; }

    struct Spare {
        Spare* next;
    };
    static_assert(sizeof(T) >= sizeof(Spare) && alignof(T) >= alignof(Spare));
    static inline Spare* spare = nullptr;  // blocks of one T, never given back
};

// Kept apart because a block must go back through the partner of the function that made it: free,
// delete or delete[].
enum class Heap { kMalloc, kNew, kNewArray };

struct HeldBlocks {
    std::unordered_set<void*, std::hash<void*>, std::equal_to<void*>, UnheldAllocator<void*>>
        malloced, newed, newedArrays;
    auto& Of(Heap heap) {
        return heap == Heap::kMalloc ? malloced : heap == Heap::kNew ? newed : newedArrays;
    }
};

HeldBlocks* held = nullptr;  // while a run lasts
HeldBlocks* heldBefore = nullptr;  // kept for the next run, its tables already grown
std::jmp_buf* exitLanding = nullptr;
int exitStatus = 0;

void* Hold(void* block, Heap heap) {
    if (block && held) held->Of(heap).insert(block);
    return block;
}

void Release(void* block, Heap heap) {
    // Erasing an address that is not in the set does nothing, so a block taken before the run may
    // be freed during it.
    if (block && held) held->Of(heap).erase(block);
}

void* NewOrThrow(void* block) {
    if (!block) throw std::bad_alloc();
    return block;
}

}  // namespace

extern "C" {

[[noreturn]] void __wrap_exit(int status) {
    if (!exitLanding) __real_exit(status);
    exitStatus = status;
    std::longjmp(*exitLanding, 1);
}

void* __wrap_malloc(size_t size) { return Hold(__real_malloc(size), Heap::kMalloc); }
void* __wrap_calloc(size_t count, size_t size) {
    return Hold(__real_calloc(count, size), Heap::kMalloc);
}
void* __wrap_realloc(void* block, size_t size) {
    void* moved = __real_realloc(block, size);
    // A null result for a nonzero size means that realloc failed and the old block still lives, so
    // it has to stay held. If growing 16 bytes to 4096 fails, the 16-byte block is still given
    // back at the end of the run.
    if (moved || size == 0) Release(block, Heap::kMalloc);
    return Hold(moved, Heap::kMalloc);
}
void __wrap_free(void* block) {
    Release(block, Heap::kMalloc);
    __real_free(block);
}

void* __wrap__Znwm(size_t size) { return Hold(NewOrThrow(__real__Znwm(size)), Heap::kNew); }
void* __wrap__Znam(size_t size) {
    return Hold(NewOrThrow(__real__Znam(size)), Heap::kNewArray);
}
void __wrap__ZdlPv(void* block) {
    Release(block, Heap::kNew);
    __real__ZdlPv(block);
}
void __wrap__ZdaPv(void* block) {
    Release(block, Heap::kNewArray);
    __real__ZdaPv(block);
}
void __wrap__ZdlPvm(void* block, size_t size) {
    Release(block, Heap::kNew);
    __real__ZdlPvm(block, size);
}
void __wrap__ZdaPvm(void* block, size_t size) {
    Release(block, Heap::kNewArray);
    __real__ZdaPvm(block, size);
}

}  // extern "C"

namespace fuzz {

ProgramRun::ProgramRun() {
    if (held) {
        std::fputs("dusk fuzz: one ProgramRun at a time\n", stderr);
        std::abort();
    }
    GameDir();  // made once for the whole process, so never held
    if (!heldBefore) heldBefore = new (__real_malloc(sizeof(HeldBlocks))) HeldBlocks;
    held = heldBefore;
}

ProgramRun::~ProgramRun() {
    HeldBlocks* blocks = held;
    // From here the wraps record nothing, so the sets cannot change under the loops below.
    held = nullptr;
    // Only memory is given back: objects living in these blocks get no destructor calls.
    for (void* block : blocks->malloced) __real_free(block);
    for (void* block : blocks->newed) __real__ZdlPv(block);
    for (void* block : blocks->newedArrays) __real__ZdaPv(block);
    // Clearing hands the nodes to the spare list, from which the next run's first insertions are
    // served.
    blocks->malloced.clear();
    blocks->newed.clear();
    blocks->newedArrays.clear();
}

std::optional<int> ProgramRun::Run(const std::function<void()>& reader) {
    std::jmp_buf landing;
    exitLanding = &landing;
    std::optional<int> status;
    // The first pass gives 0, the jump from __wrap_exit gives 1. So exit(0) yields a status
    // holding 0, while a plain return leaves it empty.
    if (setjmp(landing) == 0) {
        reader();
    } else {
        status = exitStatus;
    }
    // The landing lives in this frame and dies with it; a later exit must end the process instead
    // of jumping here.
    exitLanding = nullptr;
    return status;
}

}  // namespace fuzz
