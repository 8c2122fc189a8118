#include "analysis/all_minimal_forms.h"

#include <algorithm>
#include <bit>
#include <span>
#include <stdexcept>

#include "analysis/all_minimal_covers.h"
#include "analysis/function_support.h"
#include "analysis/prime_covering.h"

namespace {
const std::uint64_t* DontCaresOf(const OutputRows& rows) { return rows.HasDontCares() ? rows.DontCare() : nullptr; }
}  // namespace

std::size_t DependedInputs(const OutputRows& rows) {
    return static_cast<std::size_t>(std::popcount(Support(rows.On(), DontCaresOf(rows), rows.Inputs())));
}

MinimalForms AllMinimalForms(const OutputRows& rows, FormKind kind, std::size_t limit, std::uint64_t countBudget) {
    const SupportRows over(rows.On(), DontCaresOf(rows), rows.Inputs());
    if (over.Inputs() > MaxTabulatedColumns) throw std::length_error("too many inputs for every minimal form");
    const PrimeCovering problem = PrimeCoveringOf(RowInterval(over.On(), over.DontCare(), over.Inputs(), kind),
                                                  over.Inputs());
    MinimalForms result;
    auto add = [&](std::span<const std::uint32_t> columns) {
        CubeList& cubes = result.forms.emplace_back();
        for (std::uint32_t c : columns) cubes.Push(over.Back(problem.primes[c].cube));
    };
    // FormCubes's own search on the same problem gives the first form and the least price.
    const std::vector<std::uint32_t> first =
        problem.matrix.rows == 0 ? std::vector<std::uint32_t>() : MinimumCover(problem.matrix);
    Price price{static_cast<std::uint32_t>(first.size()), 0};
    for (std::uint32_t c : first) price.cost += problem.matrix.cost[c];
    add(first);
    const CoverCount count = EachLeastCover(
        problem.matrix, price,
        [&](std::span<const std::uint32_t> columns) {
            const bool isFirst = std::equal(columns.begin(), columns.end(), first.begin(), first.end());
            if (!isFirst && result.forms.size() < limit) add(columns);
            return result.forms.size() < limit;
        },
        countBudget);
    // The forms listed are among the covers met, but for the first when the
    // count stopped short before it.
    result.more = count.covers > result.forms.size() ? count.covers - result.forms.size() : 0;
    result.moreExact = count.complete;
    return result;
}
