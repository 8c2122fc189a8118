#pragma once
// What the forms' tests hold a cover to: for each row of a small function
// whether a cover must hold it, may, or must not; the checks of a cover
// against that, and the least cover found by exhaustive search, apart from
// the prime implicants and the exact cover under test.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/cube.h"
#include "analysis/minimal_forms.h"
#include "analysis/truth_table.h"
#include "answer_fixtures.h"
#include "table/function.h"

// On: must be covered; DontCare: may be; Off: must not be.
struct CoverTarget {
    std::size_t inputs;
    std::vector<RowValue> rows;
};

// The rows that a form of kind covers: an SOP's products the ON rows, a
// POS's the OFF rows; don't-cares either way.
CoverTarget TargetOf(const OutputRows& rows, FormKind kind);
// The rows of value must be covered, the others not.
CoverTarget TargetOf(const TruthTable& table, bool value);

// Each row ON, don't-care or OFF at random, with these chances in percent.
OutputRows RandomRows(std::size_t inputs, std::mt19937& random, unsigned percentOn, unsigned percentDontCare);

Size SizeOf(const CubeList& cubes);

// The rows of a cube, each given to visit.
template <class Visit>
void ForEachRow(const Cube& cube, std::size_t inputs, Visit visit) {
    const std::uint32_t free = ((std::uint32_t{1} << inputs) - 1) & ~cube.mask;
    std::uint32_t subset = 0;
    do {
        visit(cube.value | subset);
        subset = (subset - free) & free;
    } while (subset != 0);
}

// Every cube over the inputs, each of them a 0, a 1 or left out: 3^inputs.
template <class Visit>
void ForEachCube(std::size_t inputs, Visit visit) {
    std::uint32_t cubes = 1;
    for (std::size_t k = 0; k < inputs; ++k) cubes *= 3;
    for (std::uint32_t t = 0; t < cubes; ++t) {
        Cube cube;
        for (std::uint32_t rest = t, k = 0; k < inputs; ++k, rest /= 3) {
            if (rest % 3 == 2) continue;
            cube.mask |= 1u << k;
            if (rest % 3 == 1) cube.value |= 1u << k;
        }
        visit(cube);
    }
}

// A function written as its rows' values, '1', '0' or '-' each, row 0 first.
OutputRows RowsOf(std::string_view rows);
// Function f of all 3^rows as such a text: its digits in base 3, row 0's lowest.
std::string RowsText(std::uint32_t f, std::uint32_t rows);

// Every row that must be covered is, and no cube holds one that must not be.
void ExpectCovers(const CoverTarget& target, const CubeList& cubes);

// A cover, no literal of any cube droppable (each cube prime with respect to
// the rows it may hold) and no cube droppable.
void ExpectPrimeAndIrredundant(const CoverTarget& target, const CubeList& cubes);

// The least cover by any cubes, not only primes: over every set of the rows
// to cover, the best cover of its lowest row and the rest. At most 22 rows
// to cover.
Size ExhaustiveMinimum(const CoverTarget& target);
