/*
 * Turns a function's rows into a target that a cover is held to, and checks cube lists against it
 * through test expectations. Both checks first count the cubes on each row; the stricter one then
 * uses the counts to find cubes that could be left out. The least size comes from a separate table
 * over all sets of required rows, for tests to compare with the forms' own result. Row numbers and
 * the cubes' masks and values share one bit layout, bit k being input k.
 */
#include "cover_target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <utility>

CoverTarget TargetOf(const OutputRows& rows, FormKind kind) {
    CoverTarget target{rows.Inputs(), {}};
    for (std::uint32_t a = 0; a < rows.Rows(); ++a) {
        const RowValue value = rows.At(a);
        // On in a target means "to be covered", not that the function is true: an OFF row becomes
        // On for a product of sums and Off for a sum of products.
        const bool covered = value == (kind == FormKind::SumOfProducts ? RowValue::On : RowValue::Off);
        target.rows.push_back(value == RowValue::DontCare ? value : covered ? RowValue::On : RowValue::Off);
    }
    return target;
}

CoverTarget TargetOf(const TruthTable& table, bool value) {
    CoverTarget target{table.Variables(), {}};
    for (std::uint32_t a = 0; a < table.Rows(); ++a) target.rows.push_back(table.At(a) == value ? RowValue::On : RowValue::Off);
    return target;
}

OutputRows RandomRows(std::size_t inputs, std::mt19937& random, unsigned percentOn, unsigned percentDontCare) {
    OutputRows rows(inputs);
    for (std::uint32_t a = 0; a < rows.Rows(); ++a) {
        // One roll decides a row: with chances 30 and 40, rolls 0 to 29 give ON, 30 to 69
        // don't-care and 70 to 99 OFF.
        const unsigned roll = random() % 100;
        rows.Set(a, roll < percentOn                     ? RowValue::On
                    : roll < percentOn + percentDontCare ? RowValue::DontCare
                                                         : RowValue::Off);
    }
    return rows;
}

Size SizeOf(const CubeList& cubes) {
    Size size{static_cast<int>(cubes.Size()), 0};
    for (const Cube& cube : cubes) size.literals += cube.Literals();
    return size;
}

namespace {
// How many cubes hold each row, up to 2; records a failure for a row that
// must not be covered.
std::vector<std::uint8_t> Holders(const CoverTarget& target, const CubeList& cubes) {
    std::vector<std::uint8_t> holders(target.rows.size(), 0);
    for (const Cube& cube : cubes) {
        ForEachRow(cube, target.inputs, [&](std::uint32_t a) {
            EXPECT_NE(target.rows[a], RowValue::Off) << "a cube holds row " << a << ", which it must not";
            // Stopping at 2 keeps the count within a byte; the checks only need to tell none, one
            // and several apart.
            holders[a] = static_cast<std::uint8_t>(std::min(holders[a] + 1, 2));
        });
    }
    return holders;
}

void ExpectEveryRowHeld(const CoverTarget& target, const std::vector<std::uint8_t>& holders) {
    for (std::uint32_t a = 0; a < target.rows.size(); ++a) {
        if (target.rows[a] == RowValue::On) {
            EXPECT_GT(holders[a], 0) << "row " << a << " is not covered";
        }
    }
}
}  // namespace

void ExpectCovers(const CoverTarget& target, const CubeList& cubes) { ExpectEveryRowHeld(target, Holders(target, cubes)); }

void ExpectPrimeAndIrredundant(const CoverTarget& target, const CubeList& cubes) {
    const std::vector<std::uint8_t> holders = Holders(target, cubes);
    ExpectEveryRowHeld(target, holders);
    for (const Cube& cube : cubes) {
        bool alone = false;  // the only cube on some row that must be covered
        ForEachRow(cube, target.inputs, [&](std::uint32_t a) {
            // Being alone on a don't-care row does not count, since a cover may leave that row
            // out.
            alone = alone || (holders[a] == 1 && target.rows[a] == RowValue::On);
        });
        EXPECT_TRUE(alone) << "a redundant cube";
        for (std::uint32_t bits = cube.mask; bits; bits &= bits - 1) {
            const std::uint32_t bit = bits & (0u - bits);
            bool widens = false;  // the other half of the cube without the literal
            // Flipping one value bit gives the half that dropping the literal would add. If no row
            // there is Off, the wider cube is allowed too and this one is not prime.
            ForEachRow({cube.mask, cube.value ^ bit}, target.inputs,
                       [&](std::uint32_t a) { widens = widens || target.rows[a] == RowValue::Off; });
            EXPECT_TRUE(widens) << "a literal can be dropped";
        }
    }
}

Size ExhaustiveMinimum(const CoverTarget& target) {
    const std::size_t n = target.inputs;
    constexpr std::uint32_t Free = ~std::uint32_t{0};
    std::vector<std::uint32_t> index(target.rows.size(), Free);  // among the rows to cover
    std::uint32_t wanted = 0;
    for (std::uint32_t a = 0; a < target.rows.size(); ++a) {
        if (target.rows[a] == RowValue::On) index[a] = wanted++;
    }
    EXPECT_LE(wanted, 22u) << "too many rows to cover for an exhaustive search";
    // The expectation only records a failure, so this return is what bounds the table below to
    // 2^22 entries.
    if (wanted > 22) return {};

    std::vector<std::pair<std::uint32_t, int>> implicants;  // the rows to cover they hold, as bits; literals
    ForEachCube(n, [&](const Cube& cube) {
        std::uint32_t held = 0;
        bool implicant = true;
        ForEachRow(cube, n, [&](std::uint32_t a) {
            implicant = implicant && target.rows[a] != RowValue::Off;
            if (index[a] != Free) held |= 1u << index[a];
        });
        if (implicant && held) implicants.push_back({held, cube.Literals()});
    });
    std::vector<Size> best(std::size_t{1} << wanted, Size{1 << 20, 0});
    best[0] = {0, 0};
    // Going upwards works because set & ~rows loses at least the lowest bit, so its entry is
    // smaller and already final. Some cube must hold the lowest row, so trying just those misses
    // no cover: for set 110 in binary, a cube holding 011 leaves 100.
    for (std::uint32_t set = 1; set < best.size(); ++set) {
        const std::uint32_t lowest = set & (0u - set);
        for (const auto& [rows, literals] : implicants) {
            if (!(rows & lowest)) continue;
            const Size rest = best[set & ~rows];
            best[set] = std::min(best[set], Size{rest.cubes + 1, rest.literals + literals});
        }
    }
    // The last entry is the set of all required rows; with none required it is best[0], no cubes
    // and no literals.
    return best.back();
}

OutputRows RowsOf(std::string_view rows) {
    // The length must be a power of two: 8 characters have three trailing zero bits, hence 3
    // inputs.
    const std::size_t inputs = static_cast<std::size_t>(std::countr_zero(rows.size()));
    OutputRows function(inputs);
    for (std::uint32_t a = 0; a < rows.size(); ++a) {
        function.Set(a, rows[a] == '1' ? RowValue::On : rows[a] == '-' ? RowValue::DontCare : RowValue::Off);
    }
    return function;
}

std::string RowsText(std::uint32_t f, std::uint32_t rows) {
    std::string text;
    // For f = 5 and 4 rows the digits come out as 2, 1, 0, 0, so the text is "-100".
    for (std::uint32_t rest = f, a = 0; a < rows; ++a, rest /= 3) text += "01-"[rest % 3];
    return text;
}
