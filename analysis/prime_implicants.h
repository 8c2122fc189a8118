#pragma once
// Every prime implicant of the rows of one value of a small table: the
// products true only on such rows from which no literal can be dropped.
//
// The method is Quine's (W. V. Quine, "The problem of simplifying truth
// functions", American Mathematical Monthly 59(8), 1952) with McCluskey's
// tabulation (E. J. McCluskey, "Minimization of Boolean functions", Bell
// System Technical Journal 35(6), 1956), indexed by cube: each of the 3^n
// cubes is an implicant when both its halves along its lowest free column
// are, and prime when no cube one literal larger is.

#include <cstddef>
#include <vector>

#include "analysis/cube.h"
#include "analysis/truth_table.h"

// The most columns the tabulation takes (3^10 cubes).
inline constexpr std::size_t MaxTabulatedColumns = 10;

// In increasing order of the cubes' ternary index. table has at most
// MaxTabulatedColumns columns.
std::vector<Cube> PrimeImplicants(const TruthTable& table, bool value);
