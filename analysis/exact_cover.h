#pragma once
// The best set of columns of a 0-1 matrix that covers every row: the fewest
// columns, and of those the least total cost. It is the covering step of
// exact two-level minimisation: the rows are the table's rows to cover, the
// columns the prime implicants, a column's cost its literals.
//
// Exact, by branch and bound over the matrix reduced at every node: essential
// columns are taken, dominated rows and columns dropped (E. J. McCluskey,
// "Minimization of Boolean functions", Bell System Technical Journal 35(6),
// 1956). The bounds are Lagrangian relaxations improved by subgradient steps,
// one on the number of columns and one on the cost within that number, which
// also drop every column whose reduced cost already exceeds the best cover
// (the framework of O. Coudert, "On solving covering problems", Proc. 33rd
// Design Automation Conference, 1996; the relaxation as in S. Liao and S.
// Devadas, "Solving covering problems using LPR-based lower bounds", IEEE
// Trans. VLSI Systems 5(1), 1997). The steps follow Polyak's rule (B. T.
// Polyak, "Minimization of unsmooth functionals", USSR Computational
// Mathematics and Mathematical Physics 9(3), 1969), halved when the bound
// stops rising, with the multipliers held at zero left out
// of the step (J. E. Beasley, "A Lagrangian heuristic for set-covering
// problems", Naval Research Logistics 37(1), 1990), and run long enough to
// converge, warm from the parent node. Two passes: the fewest columns, then
// the least cost in that many; every cover the second can record has
// exactly that many, so its budget is an equality, whose multiplier may be
// negative. The second pass searches below growing limits on the cost,
// from the root's bound up (the thresholds of iterative deepening, R. E.
// Korf, "Depth-first iterative-deepening: an optimal admissible tree
// search", Artificial Intelligence 27(1), 1985), so that it finds the
// least cover before it proves it. The first pass starts from the better
// of a dive and a greedy cover weighed by the root's multipliers (J. E.
// Beasley's Lagrangian heuristic, as above). The branching row is one with
// the fewest columns. The matrix as the search changes it is cover_matrix.h,
// the bound cover_bound.h.

#include <cstdint>
#include <vector>

struct CoverMatrix {
    std::uint32_t rows = 0;
    std::vector<std::vector<std::uint32_t>> columnRows;  // the rows each column covers
    std::vector<std::uint32_t> cost;                     // per column
};

class CoverWatch;

// The columns of the best cover, in increasing order. Every row must lie in
// some column. A watch sees the search's progress and may stop it short: the
// cover is then the best found, told to the watch as not proven.
std::vector<std::uint32_t> MinimumCover(const CoverMatrix& matrix, CoverWatch* watch = nullptr);

// The columns of cover, a cover of every row, less each that the others
// left make redundant, the dearest first (of equal cost the lower index).
std::vector<std::uint32_t> IrredundantColumns(const CoverMatrix& matrix, std::vector<std::uint32_t> cover);
