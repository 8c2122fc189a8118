#pragma once
// How many rows of an expression's table are true, and the first row with a
// value in any row order, without making the table. The code is split on the
// column it reads most, each half specialised (code.h), and the count of
// every code met is remembered, so that a code met again, or its negation,
// costs nothing: model counting by splitting with a cache of sub-formulas, as
// in E. Birnbaum and E. L. Lozinskii, "The good old Davis-Putnam procedure
// helps counting models", J. Artificial Intelligence Research 10, 1999.
// Codes that read at most 11 columns are run on their few words and counted
// by popcount.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "analysis/code.h"
#include "table/row_order.h"

class RowCounter {
public:
    // The code over variables columns. Throws std::bad_alloc (as do all).
    RowCounter(Code code, std::size_t variables);
    ~RowCounter();

    // Of all 2^variables rows; on up to threads threads (0: Threads() of
    // table/threads.h) when the code is large enough to pay.
    std::uint64_t TrueRows(unsigned threads = 0);

    // The assignment (bit k: column k) on the first row in order with that
    // value; none when no row has it. Quicker after TrueRows when the
    // answer is none.
    std::optional<std::uint32_t> FirstRow(RowOrder order, bool value);

private:
    class Counts;
    std::uint64_t CountTrueRows(unsigned threads);

    std::size_t variables_;
    Code whole_;
    std::unique_ptr<Counts> counts_;  // this thread's
    std::optional<std::uint64_t> trueRows_;
};
