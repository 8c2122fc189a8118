#pragma once
// Every cover of a covering problem (exact_cover.h) at the least price: each
// set of columns that covers every row with the fewest columns and, of
// those, the least cost, once. The least price is given (MinimumCover's);
// every cover at that price is irredundant, so the search never needs a
// column that covers no live row. Search by branching on a live row with the
// fewest live columns, the k-th branch taking its k-th column and leaving
// out the ones before it, so that no cover is met twice; a branch is cut
// when rows that share no column (each needs a column of its own, at least
// its cheapest) would take the cover past the price, or when the exact
// search (MinimumCover) on the rows and columns left finds that no least
// cover lies below. No dominance is used: a column that another one
// dominates at the same cost is in some least covers too.

#include <cstdint>
#include <functional>
#include <span>

#include "analysis/cover_matrix.h"
#include "analysis/exact_cover.h"

struct CoverCount {
    std::uint64_t covers = 0;  // met, each given to the visitor until it said stop
    bool complete = true;      // false when the budget ended the count first
};

// Gives visit every cover at price (its columns in increasing order) until
// visit returns false; from then on the covers are counted, not given, for at
// most countBudget more work: a node costs its live rows, and 16 times as
// many when it runs the exact search. price must be the least.
CoverCount EachLeastCover(const CoverMatrix& matrix, Price price,
                          const std::function<bool(std::span<const std::uint32_t>)>& visit,
                          std::uint64_t countBudget);
