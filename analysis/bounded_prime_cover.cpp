#include "analysis/bounded_prime_cover.h"

#include <algorithm>
#include <vector>

#include "analysis/cover_watch.h"
#include "analysis/cube_words.h"
#include "analysis/exact_cover.h"

namespace {
std::size_t EntriesOf(const CoverMatrix& matrix) {
    std::size_t entries = 0;
    for (const std::vector<std::uint32_t>& rows : matrix.columnRows) entries += rows.size();
    return entries;
}
}  // namespace

std::optional<CubeList> BoundedPrimeCover(const RowInterval& interval, std::size_t inputs) {
    const PrimeCovering problem = PrimeCoveringOf(interval, inputs);
    CubeList cubes;
    if (problem.matrix.rows == 0) return cubes;
    const std::size_t entries = EntriesOf(problem.matrix);
    if (entries > MaxSearchedEntries) return std::nullopt;
    // A search stopped short may keep a cover whose columns its later
    // choices made redundant.
    NodeBudget budget(SearchedNodeWork / (entries * entries));
    for (std::uint32_t c : IrredundantColumns(problem.matrix, MinimumCover(problem.matrix, &budget))) {
        cubes.Push(problem.primes[c].cube);
    }
    return cubes;
}

bool EveryCubeEssential(const CubeList& cover, const RowInterval& interval, std::size_t inputs) {
    return std::all_of(cover.begin(), cover.end(), [&](const Cube& cube) {
        return IsEssentialPrime(cube, interval.Lower(), interval.Upper(), inputs);
    });
}
