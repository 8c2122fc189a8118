#pragma once
// Every multiple-output prime implicant of a small function of one output or
// several: a product with the set of outputs of which it is an implicant
// (it holds no OFF row of any of them), such that no product with one
// literal fewer is an implicant of all those outputs. A product with a
// smaller set of outputs, or a product inside a larger one with at least its
// outputs, is never needed by a least cover of the outputs together (T. C.
// Bartee, "Computer design of multiple-output logical networks", IRE Trans.
// Electronic Computers EC-10(1), 1961).
//
// The method is Quine's (W. V. Quine, "The problem of simplifying truth
// functions", American Mathematical Monthly 59(8), 1952) with McCluskey's
// tabulation (E. J. McCluskey, "Minimization of Boolean functions", Bell
// System Technical Journal 35(6), 1956), indexed by cube: each of the 3^n
// cubes is an implicant of the outputs of both its halves along its lowest
// free column, and prime for them when no cube one literal larger is. For
// one output these are the function's prime implicants.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/cube.h"

// The most columns of the exact forms, whose primes are tabulated (3^10
// cubes).
inline constexpr std::size_t MaxTabulatedColumns = 10;

// The most columns the tabulation takes (3^13 cubes, two bytes each for up
// to 8 outputs, sixteen for more).
inline constexpr std::size_t MaxPrimeColumns = 13;

// The most outputs tabulated together: one bit each in a word.
inline constexpr std::size_t MaxTabulatedOutputs = 64;

// Per row of a table of at most MaxPrimeColumns columns, as bits (bit o
// output o): the outputs that must cover it and those that may. may holds
// must.
struct OutputSets {
    std::vector<std::uint64_t> must;
    std::vector<std::uint64_t> may;
};

struct MultiOutputPrime {
    Cube cube;
    std::uint64_t outputs;  // every output of which cube is an implicant
};

// The primes that hold a row some of their outputs must cover, in
// increasing order of the cubes' ternary index. Throws std::bad_alloc when
// memory is refused.
std::vector<MultiOutputPrime> MultiOutputPrimes(const OutputSets& rows, std::size_t columns);
