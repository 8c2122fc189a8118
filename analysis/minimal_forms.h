#pragma once
// A function's form as a sum of products (SOP: "A&!B | C") or a product of
// sums (POS: "(A|!B) & (C|D)") in Quorvane's own syntax, "T" or "F" for a
// constant. Literals stand in column order, products (or sums) in the order
// of their literals, a positive literal before its negation. The function is
// an expression's, or one output of a function read from a file: its rows
// ON, OFF or don't-care, where a don't-care row may be covered or not.
//
// The inputs the function does not depend on are left out first. Up to 10
// inputs left, the form is exactly minimal: the fewest products (sums), and
// of those the fewest literals, from all prime implicants of the rows that
// may be covered and an exact cover of those that must; a watch (see
// cover_watch.h) sees that search and may stop it short, with a form that
// is then not proven minimal. Above, up to 25, a heuristic's
// (expand_reduce.h): every product prime and none redundant, seldom far
// from minimal, never more products than the prime irredundant cover it
// starts from. From 11 to 13 inputs, where the covering problem of all the
// primes is small (bounded_prime_cover.h) and the heuristic's products
// are not all essential primes (which would make its form the least), the
// exact cover's search also runs, stopped after a fixed number of nodes,
// and the form is the smaller of the two (fewer products, then fewer
// literals; the heuristic's when they tie): never worse than the
// heuristic's, often a few products fewer, and sometimes the least, but
// that is not promised and not told. Above 10 inputs no watch is asked:
// the work is bounded without one.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "analysis/cube.h"
#include "analysis/question.h"
#include "analysis/truth_table.h"
#include "table/function.h"
#include "table/table_stream.h"

enum class FormKind { SumOfProducts, ProductOfSums };

class CoverWatch;

// The form's cubes: the products of an SOP, which cover every ON row and no
// OFF row; for a POS, the products that cover every OFF row and no ON row,
// each the negation of a sum. on and dontCare hold the rows as OutputRows
// does (bit i of word w is row 64w + i, at most one of the two set); a null
// dontCare is none. Throws std::bad_alloc when a block is refused.
CubeList FormCubes(const std::uint64_t* on, const std::uint64_t* dontCare, std::size_t inputs, FormKind kind,
                   CoverWatch* watch = nullptr);
CubeList FormCubes(const OutputRows& rows, FormKind kind, CoverWatch* watch = nullptr);
// A table's true rows are ON, its false rows OFF.
CubeList FormCubes(const TruthTable& table, FormKind kind, CoverWatch* watch = nullptr);

// The form of the expression typed as text (normalised in place) to sink, or
// the warning that the table would show for it.
AnswerOutcome WriteFormOfExpression(char* text, FormKind kind, WarningSink& warnings, ChunkSink& sink,
                                    CoverWatch* watch = nullptr);
