/*
 * Lets a reader call exit() without ending the process. RunAsProgram sets a jump target and an
 * empty block set; the wrapped allocators keep the set in step with the C heap, and the wrapped
 * exit jumps back. Outside a run both pointers are null and the wrappers only pass calls on. The
 * pointers are globals, so runs cannot nest.
 */
#include "fuzz/support/exit_trap.h"

#include <csetjmp>
#include <cstdlib>
#include <unordered_set>

extern "C" {
[[noreturn]] void __real_exit(int status);
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);
void __real_free(void* block);
}

namespace {

std::jmp_buf* exitLanding = nullptr;
int exitStatus = 0;
// The blocks the running reader holds; null outside RunAsProgram.
std::unordered_set<void*>* heldBlocks = nullptr;

void Hold(void* block) {
    if (block && heldBlocks) heldBlocks->insert(block);
}

void Release(void* block) {
    if (block && heldBlocks) heldBlocks->erase(block);
}

}  // namespace

extern "C" {

[[noreturn]] void __wrap_exit(int status) {
    if (!exitLanding) __real_exit(status);
    // Kept in a global because setjmp cannot return 0 after a longjmp, and exit(0) has to be told
    // from the first pass.
    exitStatus = status;
    std::longjmp(*exitLanding, 1);
}

void* __wrap_malloc(size_t size) {
    void* block = __real_malloc(size);
    Hold(block);
    return block;
}

void* __wrap_calloc(size_t count, size_t size) {
    void* block = __real_calloc(count, size);
    Hold(block);
    return block;
}

void* __wrap_realloc(void* block, size_t size) {
    Release(block);
    void* moved = __real_realloc(block, size);
    // A failed realloc leaves the old block alive, so it is held again.
    Hold(moved ? moved : (size ? block : nullptr));
    return moved;
}

void __wrap_free(void* block) {
    Release(block);
    __real_free(block);
}

}  // extern "C"

namespace fuzz {

std::optional<int> RunAsProgram(const std::function<void()>& reader) {
    std::unordered_set<void*> blocks;
    std::jmp_buf landing;
    std::optional<int> status;
    heldBlocks = &blocks;
    exitLanding = &landing;
    if (setjmp(landing) == 0) {
        reader();
    } else {
        status = exitStatus;
    }
    exitLanding = nullptr;
    heldBlocks = nullptr;
    for (void* block : blocks) __real_free(block);
    return status;
}

}  // namespace fuzz
