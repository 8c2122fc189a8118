/*
 * Routes block requests through one replaceable function pointer, which starts out as malloc.
 */
#include "engine/memory.h"

#include <cstdlib>

namespace {
void* SystemAllocate(std::size_t bytes) { return std::malloc(bytes); }

AllocateFunction currentAllocate = SystemAllocate;
}  // namespace

void* Allocate(std::size_t bytes) { return currentAllocate(bytes); }

// Frees with free whichever function supplied the block, so a replacement must return memory that
// free accepts, or null.
void Release(void* block) noexcept { std::free(block); }

AllocateFunction SetAllocateFunction(AllocateFunction allocate) noexcept {
    AllocateFunction previous = currentAllocate;
    currentAllocate = allocate ? allocate : SystemAllocate;
    return previous;
}
