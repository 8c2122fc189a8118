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
// Trans. VLSI Systems 5(1), 1997). The branching row is one with the fewest
// columns.

#include <cstdint>
#include <vector>

struct CoverMatrix {
    std::uint32_t rows = 0;
    std::vector<std::vector<std::uint32_t>> columnRows;  // the rows each column covers
    std::vector<std::uint32_t> cost;                     // per column
};

// The columns of the best cover, in increasing order. Every row must lie in
// some column.
std::vector<std::uint32_t> MinimumCover(const CoverMatrix& matrix);
