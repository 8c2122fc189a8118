#pragma once
// An expression's function as a sum of products (SOP: "A&!B | C") or a
// product of sums (POS: "(A|!B) & (C|D)") in Quorvane's own syntax, "T" or
// "F" for a constant. Literals stand in column order, products (or sums) in
// the order of their literals, a positive literal before its negation.
//
// Up to 10 columns the form is exactly minimal: the fewest products (sums),
// and of those the fewest literals, from all prime implicants and an exact
// cover. Above, up to 25, every product is prime and none is redundant, which
// is not always minimal.

#include "analysis/cube.h"
#include "analysis/question.h"
#include "analysis/truth_table.h"
#include "table/table_stream.h"

enum class FormKind { SumOfProducts, ProductOfSums };

// The form's cubes: the products of an SOP, which cover the true rows; for a
// POS, the products that cover the false rows, each the negation of a sum.
// Throws std::bad_alloc when a block is refused.
CubeList FormCubes(const TruthTable& table, FormKind kind);

// The form's text and a LF, in chunks of at most 64 KiB; false when the sink
// refused one. Sorts cubes.
bool WriteForm(CubeList& cubes, FormKind kind, const Columns& columns, ChunkSink& sink);

// The form of the expression typed as text (normalised in place) to sink, or
// the warning that the table would show for it.
AnswerOutcome WriteFormOfExpression(char* text, FormKind kind, WarningSink& warnings, ChunkSink& sink);
