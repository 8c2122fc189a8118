#pragma once
// A cover of the rows of one value of a table by products, each a prime
// implicant and none redundant: no literal and no product can be dropped.
// Not minimal in general; fast on tables of any size up to 25 columns.
//
// The method is Morreale's recursive irredundant cover (E. Morreale, "Recursive
// operators for prime implicant and irredundant normal form determination",
// IEEE Trans. Computers C-19(6), 1970) in the form S. Minato gave it over
// decision diagrams ("Fast generation of prime-irredundant covers from binary
// decision diagrams", IEICE Trans. Fundamentals E76-A(6), 1993; first at SASIMI
// 1992), here run directly over the table's words.

#include "analysis/cube.h"
#include "analysis/truth_table.h"

// Throws std::bad_alloc when a block is refused.
CubeList IrredundantPrimeCover(const TruthTable& table, bool value);
