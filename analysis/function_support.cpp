#include "analysis/function_support.h"

#include <bit>
#include <new>

#include "table/table_layout.h"

namespace {
// The rows whose bit k is 0, within a word, for the inputs below 6.
constexpr std::uint64_t LowHalf[6] = {0x5555555555555555u, 0x3333333333333333u, 0x0F0F0F0F0F0F0F0Fu,
                                      0x00FF00FF00FF00FFu, 0x0000FFFF0000FFFFu, 0x00000000FFFFFFFFu};

// Whether flipping input k maps the rows onto themselves.
bool Symmetric(const std::uint64_t* rows, std::size_t inputs, std::size_t k) {
    const std::uint64_t words = BlockCount(inputs);
    if (k >= 6) {
        const std::uint64_t across = std::uint64_t{1} << (k - 6);
        for (std::uint64_t w = 0; w < words; ++w) {
            if (rows[w] != rows[w ^ across]) return false;
        }
        return true;
    }
    const unsigned shift = 1u << k;
    // Below 6 inputs the word holds only 2^inputs rows; k < inputs keeps
    // both halves of every pair inside them.
    for (std::uint64_t w = 0; w < words; ++w) {
        if (((rows[w] >> shift) ^ rows[w]) & LowHalf[k]) return false;
    }
    return true;
}

}  // namespace

std::uint32_t Deposit(std::uint32_t packed, std::uint32_t support) {
    std::uint32_t spread = 0;
    for (std::uint32_t bits = support; bits; bits &= bits - 1, packed >>= 1) {
        if (packed & 1) spread |= bits & (0u - bits);
    }
    return spread;
}

std::uint32_t Support(const std::uint64_t* on, const std::uint64_t* dontCare, std::size_t inputs) {
    std::uint32_t support = 0;
    for (std::size_t k = 0; k < inputs; ++k) {
        if (!Symmetric(on, inputs, k) || (dontCare && !Symmetric(dontCare, inputs, k))) support |= 1u << k;
    }
    return support;
}

Block<std::uint64_t> RowsOver(const std::uint64_t* rows, std::uint32_t support) {
    const std::size_t kept = static_cast<std::size_t>(std::popcount(support));
    const std::uint64_t words = BlockCount(kept);
    Block<std::uint64_t> over = AllocateArray<std::uint64_t>(words);
    if (!over) return over;
    for (std::uint64_t w = 0; w < words; ++w) over[w] = 0;
    // The subsets of support in increasing order are the rows r deposited.
    std::uint32_t row = 0;
    for (std::uint32_t r = 0; r < (std::uint32_t{1} << kept); ++r, row = (row - support) & support) {
        if ((rows[row >> 6] >> (row & 63)) & 1) over[r >> 6] |= std::uint64_t{1} << (r & 63);
    }
    return over;
}

Cube CubeOver(Cube cube, std::uint32_t support) {
    return {Deposit(cube.mask, support), Deposit(cube.value, support)};
}

SupportRows::SupportRows(const std::uint64_t* on, const std::uint64_t* dontCare, std::size_t inputs)
    : support_(Support(on, dontCare, inputs)), on_(on), dontCare_(dontCare) {
    if (support_ == (std::uint32_t{1} << inputs) - 1) return;
    onOver_ = RowsOver(on, support_);
    if (dontCare) dontCareOver_ = RowsOver(dontCare, support_);
    if (!onOver_ || (dontCare && !dontCareOver_)) throw std::bad_alloc();
    on_ = onOver_.get();
    dontCare_ = dontCareOver_.get();
}

std::size_t SupportRows::Inputs() const { return static_cast<std::size_t>(std::popcount(support_)); }
