#pragma once
// A smaller cover than a prime irredundant one, for tables too large for the
// exact forms: the expand / irredundant / reduce heuristic (R. K. Brayton,
// G. D. Hachtel, C. T. McMullen and A. L. Sangiovanni-Vincentelli, "Logic
// Minimization Algorithms for VLSI Synthesis", Kluwer 1984; with the
// refinements of R. L. Rudell and A. L. Sangiovanni-Vincentelli,
// "Multiple-valued minimization for PLA optimization", IEEE Trans. CAD 6(5),
// 1987: essential primes set aside, and a last gasp). Each term is reduced
// to the least cube that still covers what no other term does, expanded
// again to a prime chosen to take over the rows other terms alone hold, and
// the terms no longer needed are dropped, the best choice among them found
// exactly where the choice is small. Rounds go on while they gain, then a
// last gasp; and the whole again expanding the largest terms first instead
// of the smallest, until neither order gains.
//
// Every containment test reads the table's words (a cube of f free columns
// above the sixth costs 2^f words), and how many terms hold each row is kept
// in bit planes of those words (cover_count.h), so that "the rows only this
// term holds" is a word's test rather than the cube-list tautology of the
// original.
//
// Several outputs are one problem: a term may serve any outputs whose upper
// rows hold it, and counts once however many it serves. Its outputs are
// expanded and reduced like its literals.
//
// The search's work is bounded, in the table's words it meets: on the
// largest covers (over a hundred thousand terms at 20 inputs) it stops
// early, well within a second of work, keeping the best cover met. For
// several outputs, the passes whose parts do not depend on one another (an
// output's counts, what each term may gain, which terms are needed) are
// made on the core's threads: the result is the same on any number.
//
// The result is never worse than the cover it starts from: fewer terms, or
// as many and no more literals. Each term holds only rows its outputs may
// hold, no literal of a term can be dropped keeping it within all its
// outputs' upper rows, every output's lower rows are covered by its terms
// and no output holds a term it could do without.

#include <cstddef>
#include <cstdint>
#include <span>

#include "analysis/cube.h"
#include "analysis/shared_cover.h"

// One output's rows a cover must hold (lower) and may hold (upper), as the
// table's words: bit i of word w is row 64w + i; lower within upper.
struct OutputBounds {
    const std::uint64_t* lower;
    const std::uint64_t* upper;
};

// One output, starting from IrredundantPrimeCover. Throws std::bad_alloc
// when a block is refused.
CubeList ExpandReduceCover(const std::uint64_t* lower, const std::uint64_t* upper, std::size_t columns);

// Several outputs over the same columns; start covers them (each output's
// terms within its upper rows and holding its lower ones), each term prime
// for the outputs that hold it and each output irredundant, as the outputs'
// own forms merged are: the result is start itself when nothing better is
// found. A term that loses an output on the way is expanded again within
// the outputs it keeps; one that a reduction leaves as it was is taken to
// be prime still, and only gains outputs. Throws std::bad_alloc when a
// block is refused.
SharedCover ImproveSharedCover(std::span<const OutputBounds> outputs, std::size_t columns, const SharedCover& start);
