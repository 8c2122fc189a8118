#pragma once
// The covering problem of one output's exact form: the rows a form's cubes
// must cover and those they may (for a POS, the OFF rows and the
// don't-cares), the prime implicants of the rows they may cover that hold a
// row they must (a prime of don't-cares alone is no column), and the matrix
// of which prime holds which row, each prime's cost its literals. The exact
// form and the list of every minimal form start from the same problem.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/exact_cover.h"
#include "analysis/minimal_forms.h"
#include "analysis/multi_output_primes.h"
#include "engine/memory.h"

// The rows a form's cubes must cover (lower) and those they may (upper):
// the same words when no row is a don't-care. on and dontCare as
// FormCubes takes them. Throws std::bad_alloc when a block is refused.
class RowInterval {
public:
    RowInterval(const std::uint64_t* on, const std::uint64_t* dontCare, std::size_t inputs, FormKind kind);

    const std::uint64_t* Lower() const { return lower_.get(); }
    const std::uint64_t* Upper() const { return upper_ ? upper_.get() : lower_.get(); }

private:
    Block<std::uint64_t> lower_;
    Block<std::uint64_t> upper_;
};

// Whether row is one of rows, given as the table's words.
inline bool HoldsRow(const std::uint64_t* rows, std::uint32_t row) { return (rows[row >> 6] >> (row & 63)) & 1; }

struct PrimeCovering {
    std::vector<MultiOutputPrime> primes;  // column c is primes[c]
    CoverMatrix matrix;                    // no rows when there is nothing to cover
};

// At most MaxPrimeColumns inputs. Throws std::bad_alloc when memory is refused.
PrimeCovering PrimeCoveringOf(const RowInterval& interval, std::size_t inputs);
