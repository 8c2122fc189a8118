#pragma once
// The blocks of the engine and the table, and the answers' large ones (a
// table's words, its cubes), come from here. A refused request yields null,
// never an exception; the caller either reports "There is not enough memory
// available." or throws std::bad_alloc, which each front end maps to that
// message in one place. The answers' smaller containers (codes, memos,
// strings) use the standard allocator, which throws std::bad_alloc alike.

#include <cstddef>
#include <memory>

void* Allocate(std::size_t bytes);
void Release(void* block) noexcept;

struct ReleaseBlock {
    void operator()(void* block) const noexcept { Release(block); }
};

// An owned array of count elements from Allocate; empty when the request was refused.
template <class T>
using Block = std::unique_ptr<T[], ReleaseBlock>;

template <class T>
Block<T> AllocateArray(std::size_t count) {
    return Block<T>(static_cast<T*>(Allocate(count * sizeof(T))));
}

// Tests swap in their own source of blocks to refuse a chosen request.
// Returns the function that was in place.
using AllocateFunction = void* (*)(std::size_t bytes);
AllocateFunction SetAllocateFunction(AllocateFunction allocate) noexcept;
