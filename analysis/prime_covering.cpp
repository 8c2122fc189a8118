#include "analysis/prime_covering.h"

#include <new>

#include "table/table_layout.h"

namespace {
Block<std::uint64_t> Words(std::size_t inputs) {
    Block<std::uint64_t> words = AllocateArray<std::uint64_t>(BlockCount(inputs));
    if (!words) throw std::bad_alloc();
    return words;
}
}  // namespace

RowInterval::RowInterval(const std::uint64_t* on, const std::uint64_t* dontCare, std::size_t inputs, FormKind kind)
    : lower_(Words(inputs)), upper_(dontCare ? Words(inputs) : Block<std::uint64_t>()) {
    const std::uint64_t rows = inputs >= 6 ? ~std::uint64_t{0} : (std::uint64_t{1} << (1 << inputs)) - 1;
    const bool sum = kind == FormKind::ProductOfSums;
    const std::uint64_t words = BlockCount(inputs);
    for (std::uint64_t w = 0; w < words; ++w) {
        const std::uint64_t either = dontCare ? dontCare[w] : 0;
        lower_[w] = (sum ? ~(on[w] | either) : on[w]) & rows;
        if (upper_) upper_[w] = (sum ? ~on[w] : on[w] | either) & rows;
    }
}

PrimeCovering PrimeCoveringOf(const RowInterval& interval, std::size_t inputs) {
    constexpr std::uint32_t NoRow = ~std::uint32_t{0};
    const std::uint32_t rowCount = std::uint32_t{1} << inputs;
    std::vector<std::uint32_t> rowOf(rowCount, NoRow);
    OutputSets sets{std::vector<std::uint64_t>(rowCount), std::vector<std::uint64_t>(rowCount)};
    PrimeCovering problem;
    for (std::uint32_t a = 0; a < rowCount; ++a) {
        sets.must[a] = HoldsRow(interval.Lower(), a);
        sets.may[a] = HoldsRow(interval.Upper(), a);
        if (sets.must[a]) rowOf[a] = problem.matrix.rows++;
    }
    if (problem.matrix.rows == 0) return problem;

    problem.primes = MultiOutputPrimes(sets, inputs);
    for (const MultiOutputPrime& prime : problem.primes) {
        std::vector<std::uint32_t>& rows = problem.matrix.columnRows.emplace_back();
        ForEachRowOf(prime.cube, inputs, [&](std::uint32_t a) {
            if (rowOf[a] != NoRow) rows.push_back(rowOf[a]);
        });
        problem.matrix.cost.push_back(static_cast<std::uint32_t>(prime.cube.Literals()));
    }
    return problem;
}
