#pragma once
// A cube's rows read straight off a table's words: bit i of word w is row
// 64w + i, so the cube's literals on columns 0-5 pick the same bits in every
// word it meets, and those on columns 6 and up pick the words. A cube of f
// free columns above 5 meets 2^f words, which is all a test of it costs.

#include <bit>
#include <cstddef>
#include <cstdint>

#include "analysis/cube.h"

// The rows of a word where column k (k < 6) is true.
inline constexpr std::uint64_t ColumnTrue[6] = {
    0xAAAAAAAAAAAAAAAAu, 0xCCCCCCCCCCCCCCCCu, 0xF0F0F0F0F0F0F0F0u,
    0xFF00FF00FF00FF00u, 0xFFFF0000FFFF0000u, 0xFFFFFFFF00000000u,
};

// The bits of a word that are rows: all of them from 6 columns on.
inline std::uint64_t RowsOfWord(std::size_t columns) {
    return columns >= 6 ? ~std::uint64_t{0} : (std::uint64_t{1} << (1u << columns)) - 1;
}

// The bits the cube holds in each word it meets.
inline std::uint64_t CubeBits(Cube cube, std::size_t columns) {
    std::uint64_t bits = RowsOfWord(columns);
    for (std::uint32_t k = 0; k < 6 && k < columns; ++k) {
        if ((cube.mask >> k) & 1) bits &= (cube.value >> k) & 1 ? ColumnTrue[k] : ~ColumnTrue[k];
    }
    return bits;
}

// visit(w, bits) for every word w the cube meets, bits its rows there;
// stops early, returning false, when visit does.
template <class Visit>
bool ForEachWord(Cube cube, std::size_t columns, Visit visit) {
    const std::uint64_t bits = CubeBits(cube, columns);
    const std::uint32_t high = columns > 6 ? (std::uint32_t{1} << (columns - 6)) - 1 : 0;
    const std::uint32_t free = high & ~(cube.mask >> 6);
    const std::uint32_t base = cube.value >> 6;
    std::uint32_t subset = 0;
    do {
        if (!visit(base | subset, bits)) return false;
        subset = (subset - free) & free;
    } while (subset != 0);
    return true;
}

// Whether cube, a prime of the upper rows, is essential: it holds a lower
// row none of whose neighbours across the cube's literals is an upper row,
// so that every implicant holding the row lies within the cube.
inline bool IsEssentialPrime(Cube cube, const std::uint64_t* lower, const std::uint64_t* upper, std::size_t columns) {
    return !ForEachWord(cube, columns, [&](std::uint32_t w, std::uint64_t bits) {
        std::uint64_t alone = lower[w] & bits;
        for (std::uint32_t literals = cube.mask; literals && alone; literals &= literals - 1) {
            const auto k = static_cast<std::uint32_t>(std::countr_zero(literals));
            const bool positive = (cube.value >> k) & 1;
            std::uint64_t across;
            if (k < 6) {
                const std::uint32_t shift = 1u << k;
                across = positive ? upper[w] << shift : upper[w] >> shift;
            } else {
                across = upper[w ^ (1u << (k - 6))];
            }
            alone &= ~across;
        }
        return alone == 0;
    });
}

// The smallest cube holding a set of rows given word by word.
class RowSpan {
public:
    void Add(std::uint32_t word, std::uint64_t bits) {
        if (!bits) return;
        low_ |= bits;
        allOnes_ &= word;
        anyOnes_ |= word;
    }

    bool Empty() const { return low_ == 0; }

    // A column is a literal when every row agrees on it.
    Cube Span(std::size_t columns) const {
        Cube cube;
        for (std::uint32_t k = 0; k < columns; ++k) {
            const std::uint32_t bit = std::uint32_t{1} << k;
            bool someTrue, someFalse;
            if (k < 6) {
                someTrue = (low_ & ColumnTrue[k]) != 0;
                someFalse = (low_ & ~ColumnTrue[k]) != 0;
            } else {
                someTrue = (anyOnes_ >> (k - 6)) & 1;
                someFalse = !((allOnes_ >> (k - 6)) & 1);
            }
            if (someTrue != someFalse) {
                cube.mask |= bit;
                if (someTrue) cube.value |= bit;
            }
        }
        return cube;
    }

private:
    std::uint64_t low_ = 0;                 // the rows' bits within their words, merged
    std::uint32_t allOnes_ = ~std::uint32_t{0};  // the words' numbers, anded
    std::uint32_t anyOnes_ = 0;                  // and ored
};
