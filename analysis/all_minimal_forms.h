#pragma once
// Every minimal form of one output: each sum of products (product of sums)
// with the fewest terms and, of those, the fewest literals, ties and all,
// for marking answers that may differ from the one --sop gives. The inputs
// the output does not depend on are left out first, as for FormCubes, and
// at most MaxTabulatedColumns may be left, so that the prime implicants are
// tabulated and every least cover of them is sought (all_minimal_covers.h).
// Don't-care rows are covered or not, each choice that gives a least form
// being a form of its own.
//
// The first form is FormCubes's, the one --sop (--pos) prints; the others
// follow in the order the search meets them, which is fixed. The forms past
// the limit are counted exactly when the count takes at most a budget of
// work, and otherwise at least as many as were met are reported.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/cube.h"
#include "analysis/minimal_forms.h"
#include "table/function.h"

// The work the count may take, in rows looked at (all_minimal_covers.h):
// enough to count the forms of most functions of up to 8 inputs, and to
// stop within seconds on the rest.
inline constexpr std::uint64_t MinimalFormsCountBudget = std::uint64_t{1} << 24;

struct MinimalForms {
    std::vector<CubeList> forms;  // over all the inputs, each covering as FormCubes's do
    std::uint64_t more = 0;       // the minimal forms not in forms
    bool moreExact = true;        // false: at least more
};

// The number of inputs rows depends on.
std::size_t DependedInputs(const OutputRows& rows);

// At most limit forms, limit from 1. rows depends on at most
// MaxTabulatedColumns inputs. Throws std::bad_alloc when memory is refused.
MinimalForms AllMinimalForms(const OutputRows& rows, FormKind kind, std::size_t limit,
                             std::uint64_t countBudget = MinimalFormsCountBudget);
