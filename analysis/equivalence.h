#pragma once
// Whether two expressions give the same value on every assignment of their
// variables together: the expression's variables in order, then the other's
// that are new. When they differ, the first row of that table, in the table's
// own order, where they do, and the expression's value there.

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/question.h"
#include "engine/warning.h"
#include "table/row_order.h"

struct Equivalence {
    Columns columns;                               // the union
    std::optional<std::uint32_t> firstDifference;  // none: equivalent
    bool expressionValue = false;                  // there; the other's is the opposite
};

enum class Side { Expression, Other };

// Both texts are normalised in place. When one is rejected (the expression is
// checked first), its warning has been shown and rejected says which.
AnswerOutcome CompareExpressions(char* expression, char* other, WarningSink& warnings,
                                 Equivalence& result, Side& rejected, RowOrder order = {});

// "equivalent\n", or "not equivalent\n" and "A=T B=F: T against F\n", the
// expression's value first (without variables the line is "T against F").
std::string EquivalenceText(const Equivalence& result);
