// The forms of 11 to 13 inputs, where a search from all prime implicants
// runs beside the heuristic: every form a cover of prime, needed cubes, and
// the smaller of the heuristic's cover and the search's, both worked out
// here apart; the primes against every cube tried; the test that the
// heuristic's cubes are all essential, which leaves the search out, against
// those primes; and on sparse functions, whose search ends within its
// nodes, the size against CBC's least cover (Debian's coinor-cbc) of primes
// found here.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/bounded_prime_cover.h"
#include "analysis/expand_reduce.h"
#include "analysis/minimal_forms.h"
#include "analysis/prime_covering.h"
#include "cbc_program.h"
#include "cover_target.h"

namespace {
constexpr FormKind Kinds[] = {FormKind::SumOfProducts, FormKind::ProductOfSums};

const char* KindName(FormKind kind) { return kind == FormKind::SumOfProducts ? "SOP" : "POS"; }

std::string Named(std::size_t inputs, unsigned on, unsigned dontCare, FormKind kind) {
    return std::to_string(inputs) + " inputs, " + std::to_string(on) + "% ON, " + std::to_string(dontCare) +
           "% don't-care, " + KindName(kind);
}

RowInterval IntervalOf(const OutputRows& rows, FormKind kind) {
    return RowInterval(rows.On(), rows.HasDontCares() ? rows.DontCare() : nullptr, rows.Inputs(), kind);
}

std::uint32_t Ternary(const Cube& cube, std::size_t inputs) {
    std::uint32_t t = 0;
    for (std::size_t k = inputs; k-- > 0;) {
        const std::uint32_t bit = std::uint32_t{1} << k;
        t = t * 3 + ((cube.mask & bit) == 0 ? 2 : (cube.value & bit) ? 1 : 0);
    }
    return t;
}

// Every prime implicant of the rows that may be covered that holds a row
// that must, by walking the rows of every cube.
std::vector<Cube> EveryPrime(const CoverTarget& target) {
    const std::size_t n = target.inputs;
    std::vector<std::uint8_t> implicant, needed;
    ForEachCube(n, [&](const Cube& cube) {
        bool within = true, holds = false;
        ForEachRow(cube, n, [&](std::uint32_t a) {
            within = within && target.rows[a] != RowValue::Off;
            holds = holds || target.rows[a] == RowValue::On;
        });
        implicant.push_back(within);
        needed.push_back(holds);
    });
    std::vector<Cube> primes;
    ForEachCube(n, [&](const Cube& cube) {
        const std::uint32_t t = Ternary(cube, n);
        if (!implicant[t] || !needed[t]) return;
        for (std::uint32_t bits = cube.mask; bits; bits &= bits - 1) {
            const std::uint32_t bit = bits & (0u - bits);
            if (implicant[Ternary({cube.mask & ~bit, cube.value & ~bit}, n)]) return;
        }
        primes.push_back(cube);
    });
    return primes;
}

std::vector<std::uint64_t> Sorted(const std::vector<Cube>& cubes) {
    std::vector<std::uint64_t> keys;
    for (const Cube& cube : cubes) keys.push_back(std::uint64_t{cube.mask} << 32 | cube.value);
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(BoundedPrimeCover, ThePrimesAreEveryPrimeImplicant) {
    const struct {
        std::size_t inputs;
        unsigned on, dontCare;
    } cases[] = {{11, 30, 0}, {11, 50, 20}, {12, 10, 20}, {12, 70, 0}, {13, 20, 10}};
    std::mt19937 random(11);
    for (const auto& c : cases) {
        const OutputRows rows = RandomRows(c.inputs, random, c.on, c.dontCare);
        for (FormKind kind : Kinds) {
            std::vector<Cube> found;
            for (const MultiOutputPrime& prime : PrimeCoveringOf(IntervalOf(rows, kind), c.inputs).primes) {
                found.push_back(prime.cube);
            }
            EXPECT_EQ(Sorted(found), Sorted(EveryPrime(TargetOf(rows, kind)))) << Named(c.inputs, c.on, c.dontCare, kind);
        }
    }
}

// gains: for an SOP and for a POS, whether the search's cover has fewer
// terms than the heuristic's, as measured; where it has not, the form is
// the heuristic's, cube for cube.
TEST(BoundedPrimeCover, TheFormIsTheSmallerOfTheHeuristicsAndTheSearchs) {
    const struct {
        std::size_t inputs;
        unsigned on, dontCare;
        bool gains[2];
    } cases[] = {
        {11, 10, 0, {false, false}},  {11, 30, 0, {true, false}},  {11, 40, 10, {true, false}},
        {11, 50, 0, {true, true}},    {11, 90, 0, {false, false}}, {12, 10, 20, {true, false}},
        {12, 30, 10, {true, false}},  {12, 40, 0, {true, false}},  {12, 50, 20, {false, false}},
        {12, 70, 0, {false, true}},   {13, 20, 0, {true, false}},  {13, 30, 0, {true, false}},
        {13, 10, 30, {true, false}},  {13, 80, 10, {false, true}}, {13, 50, 0, {false, false}},
    };
    std::mt19937 random(12);
    for (const auto& c : cases) {
        const OutputRows rows = RandomRows(c.inputs, random, c.on, c.dontCare);
        for (FormKind kind : Kinds) {
            const std::string what = Named(c.inputs, c.on, c.dontCare, kind);
            const RowInterval interval = IntervalOf(rows, kind);
            const CubeList form = FormCubes(rows, kind);
            const CubeList heuristic = ExpandReduceCover(interval.Lower(), interval.Upper(), c.inputs);
            const std::optional<CubeList> searched = BoundedPrimeCover(interval, c.inputs);
            ExpectPrimeAndIrredundant(TargetOf(rows, kind), form);
            EXPECT_LE(SizeOf(form), SizeOf(heuristic)) << what;
            if (searched) {
                ExpectPrimeAndIrredundant(TargetOf(rows, kind), *searched);
                EXPECT_EQ(SizeOf(form), std::min(SizeOf(heuristic), SizeOf(*searched))) << what;
                if (EveryCubeEssential(heuristic, interval, c.inputs)) {
                    EXPECT_EQ(SizeOf(heuristic), SizeOf(*searched)) << what;
                }
            }
            if (c.gains[kind == FormKind::ProductOfSums]) {
                EXPECT_TRUE(searched) << what;
                EXPECT_LT(SizeOf(form).cubes, SizeOf(heuristic).cubes) << what;
            } else {
                EXPECT_EQ(SizeOf(form).cubes, SizeOf(heuristic).cubes) << what;
                EXPECT_EQ(Sorted({form.begin(), form.end()}), Sorted({heuristic.begin(), heuristic.end()})) << what;
            }
        }
    }
}

OutputRows Parity(std::size_t inputs) {
    OutputRows rows(inputs);
    for (std::uint32_t a = 0; a < rows.Rows(); ++a) {
        if (std::popcount(a) % 2) rows.Set(a, RowValue::On);
    }
    return rows;
}

// Whether each cube holds a row to cover that no other prime holds, from
// the primes found here.
bool EssentialByPrimes(const CoverTarget& target, const CubeList& cover) {
    std::vector<int> holders(target.rows.size(), 0);
    for (const Cube& prime : EveryPrime(target)) {
        ForEachRow(prime, target.inputs, [&](std::uint32_t a) { ++holders[a]; });
    }
    return std::all_of(cover.begin(), cover.end(), [&](const Cube& cube) {
        bool alone = false;
        ForEachRow(cube, target.inputs, [&](std::uint32_t a) {
            alone = alone || (target.rows[a] == RowValue::On && holders[a] == 1);
        });
        return alone;
    });
}

// The search is left out where the heuristic's cubes are all essential
// primes, which every cover holds: the test of that against the primes.
TEST(BoundedPrimeCover, EssentialCoversAreFoundAsThePrimesSay) {
    std::mt19937 random(14);
    const struct {
        std::string name;
        OutputRows rows;
        bool essential[2];  // SOP, POS
    } cases[] = {
        {"parity of 12", Parity(12), {true, true}},
        {"random 11, 3% ON", RandomRows(11, random, 3, 0), {true, false}},
        {"random 12, 4% ON, 5% don't-care", RandomRows(12, random, 4, 5), {false, false}},
        {"random 11, 97% ON", RandomRows(11, random, 97, 0), {false, false}},
        {"random 11, 50% ON", RandomRows(11, random, 50, 0), {false, false}},
        {"random 12, 30% ON, 10% don't-care", RandomRows(12, random, 30, 10), {false, false}},
    };
    for (const auto& c : cases) {
        for (FormKind kind : Kinds) {
            const std::string what = c.name + " " + KindName(kind);
            const std::size_t inputs = c.rows.Inputs();
            const RowInterval interval = IntervalOf(c.rows, kind);
            const CubeList heuristic = ExpandReduceCover(interval.Lower(), interval.Upper(), inputs);
            const bool essential = EveryCubeEssential(heuristic, interval, inputs);
            EXPECT_EQ(essential, c.essential[kind == FormKind::ProductOfSums]) << what;
            EXPECT_EQ(essential, EssentialByPrimes(TargetOf(c.rows, kind), heuristic)) << what;
        }
    }
}

// More than the literals of any cover of 12 inputs (12 times 4096 rows).
constexpr long Big = 100000;

long CbcLeast(const CoverTarget& target) {
    const std::vector<Cube> primes = EveryPrime(target);
    std::vector<long> weights;
    for (const Cube& prime : primes) weights.push_back(Big + prime.Literals());
    std::vector<std::vector<std::size_t>> constraints;
    for (std::uint32_t a = 0; a < target.rows.size(); ++a) {
        if (target.rows[a] != RowValue::On) continue;
        std::vector<std::size_t>& holders = constraints.emplace_back();
        for (std::size_t i = 0; i < primes.size(); ++i) {
            if (primes[i].Contains(a)) holders.push_back(i);
        }
    }
    return CbcLeastObjective(CoveringProgram(weights, constraints), "cbc-bounded");
}

// Only the kind whose rows to cover are sparse: CBC takes minutes over the
// thousands of primes of the dense kind. Here the heuristic alone is a term
// or two above the least on 11 inputs 20% ON, 11 inputs 25% ON and 12
// inputs 80% ON, and the form is not.
TEST(BoundedPrimeCover, SparseFormsAreTheLeastByCbc) {
    if (!CbcInstalled()) GTEST_SKIP() << "cbc is not installed (Debian: coinor-cbc)";
    const struct {
        std::size_t inputs;
        unsigned on, dontCare;
        FormKind kind;
    } cases[] = {
        {11, 10, 0, FormKind::SumOfProducts},  {11, 8, 20, FormKind::SumOfProducts},
        {11, 88, 6, FormKind::ProductOfSums},  {12, 6, 10, FormKind::SumOfProducts},
        {12, 92, 0, FormKind::ProductOfSums},  {11, 20, 0, FormKind::SumOfProducts},
        {12, 15, 0, FormKind::SumOfProducts},  {11, 25, 10, FormKind::SumOfProducts},
        {12, 80, 5, FormKind::ProductOfSums},
    };
    std::mt19937 random(13);
    for (const auto& c : cases) {
        const OutputRows rows = RandomRows(c.inputs, random, c.on, c.dontCare);
        const std::string what = Named(c.inputs, c.on, c.dontCare, c.kind);
        const Size form = SizeOf(FormCubes(rows, c.kind));
        const long cbc = CbcLeast(TargetOf(rows, c.kind));
        ASSERT_GE(cbc, 0) << what << ": cbc found no optimum";
        EXPECT_EQ(form.cubes * Big + form.literals, cbc) << what;
    }
}
}  // namespace
