#pragma once
// A product of literals over a table's columns, and a growing list of them
// whose blocks come from the allocation seam.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/memory.h"

// Column k has a literal when bit k of mask is set: positive when bit k of
// value is set, negated when not. value has no bits outside mask; the cube
// with no literal is true everywhere.
struct Cube {
    std::uint32_t mask = 0;
    std::uint32_t value = 0;

    int Literals() const { return std::popcount(mask); }
    bool Contains(std::uint32_t assignment) const { return (assignment & mask) == value; }
    bool operator==(const Cube&) const = default;
};

// The rows of a cube over n columns, each given to visit in increasing order.
template <class Visit>
void ForEachRowOf(const Cube& cube, std::size_t n, Visit visit) {
    const std::uint32_t free = ((std::uint32_t{1} << n) - 1) & ~cube.mask;
    std::uint32_t subset = 0;
    do {
        visit(cube.value | subset);
        subset = (subset - free) & free;
    } while (subset != 0);
}

class CubeList {
public:
    // Throws std::bad_alloc when refused.
    void Push(Cube cube) {
        if (size_ == capacity_) Grow();
        cubes_[size_++] = cube;
    }

    std::size_t Size() const { return size_; }
    std::size_t Literals() const {
        std::size_t literals = 0;
        for (const Cube& cube : *this) literals += static_cast<std::size_t>(cube.Literals());
        return literals;
    }
    Cube& operator[](std::size_t i) { return cubes_[i]; }
    const Cube& operator[](std::size_t i) const { return cubes_[i]; }
    Cube* begin() { return cubes_.get(); }
    Cube* end() { return cubes_.get() + size_; }
    const Cube* begin() const { return cubes_.get(); }
    const Cube* end() const { return cubes_.get() + size_; }

private:
    void Grow() {
        const std::size_t capacity = std::max<std::size_t>(64, capacity_ * 2);
        Block<Cube> grown = AllocateArray<Cube>(capacity);
        if (!grown) throw std::bad_alloc();
        std::copy_n(cubes_.get(), size_, grown.get());
        cubes_ = std::move(grown);
        capacity_ = capacity;
    }

    Block<Cube> cubes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};
