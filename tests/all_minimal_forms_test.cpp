// Every minimal form of one output, and the lines of a function's: the list
// against an exhaustive search over covers of prime implicants written
// here, apart from the tabulation and the search under test, for every
// function of three inputs with and without don't-cares and random ones of
// four and five; the first form the one FormCubes gives; the limit and the
// count of the forms past it; inputs left out; and the lines as written.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/all_minimal_forms.h"
#include "analysis/function_all_minimal.h"
#include "analysis/minimal_forms.h"
#include "cover_target.h"
#include "string_sink.h"

namespace {
constexpr FormKind Kinds[] = {FormKind::SumOfProducts, FormKind::ProductOfSums};

// A form as the set of its cubes, in a fixed order.
using CubeSet = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

CubeSet SetOf(const CubeList& cubes) {
    CubeSet set;
    for (const Cube& cube : cubes) set.push_back({cube.mask, cube.value});
    std::sort(set.begin(), set.end());
    return set;
}

// Every cube of the target's inputs that holds no row it must not and a row
// it must, and loses that with any literal added back: the primes, by
// trying each of the 3^n cubes.
std::vector<Cube> PrimesOf(const CoverTarget& target) {
    const std::size_t n = target.inputs;
    auto implicant = [&](const Cube& cube) {
        bool clean = true;
        ForEachRow(cube, n, [&](std::uint32_t a) { clean = clean && target.rows[a] != RowValue::Off; });
        return clean;
    };
    std::vector<Cube> primes;
    ForEachCube(n, [&](const Cube& cube) {
        if (!implicant(cube)) return;
        bool prime = true;
        for (std::uint32_t bits = cube.mask; bits && prime; bits &= bits - 1) {
            const std::uint32_t bit = bits & (0u - bits);
            prime = !implicant({cube.mask & ~bit, cube.value & ~bit});
        }
        bool useful = false;
        ForEachRow(cube, n, [&](std::uint32_t a) { useful = useful || target.rows[a] == RowValue::On; });
        if (prime && useful) primes.push_back(cube);
    });
    return primes;
}

// Every least cover by primes: from the rows left, each prime that holds
// the lowest of them, until none is left; a set met again by another order
// counts once.
class ExhaustiveCovers {
public:
    explicit ExhaustiveCovers(const CoverTarget& target) : primes_(PrimesOf(target)) {
        for (const Cube& prime : primes_) {
            std::uint32_t held = 0;
            ForEachRow(prime, target.inputs, [&](std::uint32_t a) {
                if (target.rows[a] == RowValue::On) held |= 1u << a;
            });
            held_.push_back(held);
        }
        std::uint32_t wanted = 0;
        for (std::uint32_t a = 0; a < target.rows.size(); ++a) {
            if (target.rows[a] == RowValue::On) wanted |= 1u << a;
        }
        std::vector<std::size_t> chosen;
        Search(wanted, chosen, {0, 0});
    }

    const std::set<CubeSet>& Covers() const { return covers_; }
    Size Least() const { return best_; }

private:
    void Search(std::uint32_t left, std::vector<std::size_t>& chosen, Size spent) {
        if (best_ < spent) return;
        if (left == 0) {
            CubeSet set;
            for (std::size_t p : chosen) set.push_back({primes_[p].mask, primes_[p].value});
            std::sort(set.begin(), set.end());
            if (spent < best_) covers_.clear();
            best_ = spent;
            covers_.insert(set);
            return;
        }
        const std::uint32_t lowest = left & (0u - left);
        for (std::size_t p = 0; p < primes_.size(); ++p) {
            if (!(held_[p] & lowest)) continue;
            chosen.push_back(p);
            Search(left & ~held_[p], chosen, {spent.cubes + 1, spent.literals + primes_[p].Literals()});
            chosen.pop_back();
        }
    }

    std::vector<Cube> primes_;
    std::vector<std::uint32_t> held_;
    std::set<CubeSet> covers_;
    Size best_{1 << 20, 0};
};

std::string KindName(FormKind kind) { return kind == FormKind::SumOfProducts ? " SOP" : " POS"; }

void ExpectEveryLeastForm(const OutputRows& rows, const std::string& what) {
    for (FormKind kind : Kinds) {
        const CoverTarget target = TargetOf(rows, kind);
        const ExhaustiveCovers exhaustive(target);
        const MinimalForms listed = AllMinimalForms(rows, kind, 1000000);
        std::set<CubeSet> found;
        for (const CubeList& cubes : listed.forms) {
            ExpectCovers(target, cubes);
            EXPECT_EQ(SizeOf(cubes), exhaustive.Least()) << what << KindName(kind);
            EXPECT_TRUE(found.insert(SetOf(cubes)).second) << what << KindName(kind) << ": a form listed twice";
        }
        EXPECT_EQ(found, exhaustive.Covers()) << what << KindName(kind);
        EXPECT_EQ(listed.more, 0u) << what << KindName(kind);
        EXPECT_TRUE(listed.moreExact) << what << KindName(kind);
        ASSERT_FALSE(listed.forms.empty()) << what << KindName(kind);
        EXPECT_EQ(SetOf(listed.forms[0]), SetOf(FormCubes(rows, kind))) << what << KindName(kind);
        // The forms past a limit of one are counted, not listed: the same number.
        const MinimalForms first = AllMinimalForms(rows, kind, 1);
        EXPECT_EQ(first.more + 1, exhaustive.Covers().size()) << what << KindName(kind);
        EXPECT_TRUE(first.moreExact) << what << KindName(kind);
    }
}

// Row i of the function is character i: '1' ON, '0' OFF, '-' don't-care.

TEST(AllMinimalForms, AreEveryLeastCoverOnEveryFunctionOfThreeInputsWithAndWithoutDontCares) {
    constexpr std::uint32_t Functions = 6561;  // 3^8
    for (std::uint32_t f = 0; f < Functions; ++f) {
        const std::string text = RowsText(f, 8);
        ExpectEveryLeastForm(RowsOf(text), text);
    }
}

TEST(AllMinimalForms, AreEveryLeastCoverOnRandomFunctionsOfFourAndFiveInputs) {
    const struct {
        std::size_t inputs;
        unsigned percentOn;
        unsigned percentDontCare;
        int count;
    } cases[] = {
        {4, 50, 0, 150}, {4, 30, 30, 150}, {4, 70, 10, 100}, {5, 50, 0, 60}, {5, 30, 30, 60}, {5, 20, 50, 40},
    };
    std::mt19937 random(41);
    for (const auto& c : cases) {
        for (int i = 0; i < c.count; ++i) {
            ExpectEveryLeastForm(RandomRows(c.inputs, random, c.percentOn, c.percentDontCare),
                                 std::to_string(c.inputs) + " inputs, " + std::to_string(c.percentOn) + "% ON, " +
                                     std::to_string(c.percentDontCare) + "% DC, " + std::to_string(i));
        }
    }
}

// Beyond the exhaustive search's reach: every form listed a cover of the
// least size (by cover_target's search over every cube, not only primes),
// none twice, and the count past a limit the number listed without one.
TEST(AllMinimalForms, AreDistinctLeastCoversCountedAlikeOnSixAndSevenInputs) {
    const struct {
        std::size_t inputs;
        unsigned percentOn;
        unsigned percentDontCare;
    } cases[] = {{6, 20, 0}, {6, 15, 30}, {7, 10, 0}, {7, 8, 20}};
    std::mt19937 random(47);
    for (const auto& c : cases) {
        for (int i = 0; i < 12; ++i) {
            const OutputRows rows = RandomRows(c.inputs, random, c.percentOn, c.percentDontCare);
            const std::string what = std::to_string(c.inputs) + " inputs, " + std::to_string(i);
            const CoverTarget target = TargetOf(rows, FormKind::SumOfProducts);
            const Size least = ExhaustiveMinimum(target);
            const MinimalForms listed = AllMinimalForms(rows, FormKind::SumOfProducts, 1000000);
            std::set<CubeSet> found;
            for (const CubeList& cubes : listed.forms) {
                ExpectCovers(target, cubes);
                EXPECT_EQ(SizeOf(cubes), least) << what;
                found.insert(SetOf(cubes));
            }
            EXPECT_EQ(found.size(), listed.forms.size()) << what;
            const MinimalForms first = AllMinimalForms(rows, FormKind::SumOfProducts, 1);
            EXPECT_EQ(first.more + 1, listed.forms.size()) << what;
            EXPECT_TRUE(first.moreExact && listed.moreExact) << what;
        }
    }
}

// 4 inputs, true unless all are equal: six least covers of four terms.
const std::string NotAllEqual = "0111111111111110";

TEST(AllMinimalForms, StopAtTheLimitAndCountTheRest) {
    const OutputRows rows = RowsOf(NotAllEqual);
    const MinimalForms all = AllMinimalForms(rows, FormKind::SumOfProducts, 1000000);
    ASSERT_EQ(all.forms.size(), 6u);
    std::set<CubeSet> every;
    for (const CubeList& cubes : all.forms) every.insert(SetOf(cubes));
    const std::size_t total = all.forms.size();
    for (std::size_t limit : {std::size_t{1}, std::size_t{2}, total - 1, total, total + 5}) {
        const MinimalForms some = AllMinimalForms(rows, FormKind::SumOfProducts, limit);
        EXPECT_EQ(some.forms.size(), std::min(limit, total)) << limit;
        EXPECT_EQ(some.more, total - some.forms.size()) << limit;
        EXPECT_TRUE(some.moreExact) << limit;
        EXPECT_EQ(SetOf(some.forms[0]), SetOf(all.forms[0])) << limit;
        std::set<CubeSet> listed;
        for (const CubeList& cubes : some.forms) {
            EXPECT_TRUE(every.contains(SetOf(cubes))) << limit;
            listed.insert(SetOf(cubes));
        }
        EXPECT_EQ(listed.size(), some.forms.size()) << limit;
    }
}

// A count cut short says so, and never claims more forms than there are.
TEST(AllMinimalForms, ACountOutOfBudgetIsAtLeast) {
    const OutputRows rows = RowsOf(NotAllEqual);
    const std::size_t total = AllMinimalForms(rows, FormKind::SumOfProducts, 1000000).forms.size();
    for (std::uint64_t budget : {0u, 20u, 200u}) {
        const MinimalForms some = AllMinimalForms(rows, FormKind::SumOfProducts, 1, budget);
        EXPECT_FALSE(some.moreExact) << budget;
        EXPECT_LE(some.more, total - 1) << budget;
    }
    const MinimalForms counted = AllMinimalForms(rows, FormKind::SumOfProducts, 1, 1 << 20);
    EXPECT_TRUE(counted.moreExact);
    EXPECT_EQ(counted.more, total - 1);
}

// Inputs the function does not depend on are left out first: 12 inputs of
// which three count are listed, 11 that count are refused.
TEST(AllMinimalForms, LeaveOutTheInputsTheFunctionDoesNotDependOn) {
    const OutputRows three = RowsOf("01111110");
    OutputRows wide(12);
    for (std::uint32_t a = 0; a < wide.Rows(); ++a) {
        const std::uint32_t counted = (a >> 2 & 1) | (a >> 6 & 1) << 1 | (a >> 11 & 1) << 2;
        wide.Set(a, three.At(counted));
    }
    EXPECT_EQ(DependedInputs(wide), 3u);
    const MinimalForms forms = AllMinimalForms(wide, FormKind::SumOfProducts, 100);
    EXPECT_EQ(forms.forms.size(), 2u);
    const CoverTarget target = TargetOf(wide, FormKind::SumOfProducts);
    for (const CubeList& cubes : forms.forms) {
        ExpectCovers(target, cubes);
        for (const Cube& cube : cubes) EXPECT_EQ(cube.mask & ~0x844u, 0u);
    }
    std::mt19937 random(43);
    const OutputRows eleven = RandomRows(11, random, 50, 0);
    EXPECT_EQ(DependedInputs(eleven), 11u);
    EXPECT_THROW(AllMinimalForms(eleven, FormKind::SumOfProducts, 1), std::length_error);
}

Function FunctionOf(std::vector<std::string> inputs, std::vector<std::pair<std::string, std::string>> outputs) {
    Function function{std::move(inputs), {}, {}};
    for (const auto& [name, rows] : outputs) {
        function.outputs.push_back(name);
        function.rows.push_back(RowsOf(rows));
    }
    return function;
}

TEST(AllMinimalForms, LinesOfAFunction) {
    const Function one = FunctionOf({"A", "B", "C"}, {{"Result", "01111110"}});
    const Function two = FunctionOf({"a", "b", "c"}, {{"f", "01111110"}, {"g", "0110-001"}});
    const Function tie = FunctionOf({"A", "B", "C"}, {{"Result", "-01-0000"}});
    const struct {
        const Function& function;
        FormKind kind;
        FormSyntax syntax;
        std::size_t limit;
        std::string lines;
    } cases[] = {
        {one, FormKind::SumOfProducts, FormSyntax::Quorvane, 100, "A&!C | !A&B | !B&C\nA&!B | !A&C | B&!C\n"},
        {one, FormKind::SumOfProducts, FormSyntax::Quorvane, 1, "A&!C | !A&B | !B&C\n(1 more minimal form)\n"},
        {one, FormKind::ProductOfSums, FormSyntax::Quorvane, 100, "(A|B|C) & (!A|!B|!C)\n"},
        {one, FormKind::SumOfProducts, FormSyntax::Python, 100,
         "(A and not C) or (not A and B) or (not B and C)\n(A and not B) or (not A and C) or (B and not C)\n"},
        {two, FormKind::SumOfProducts, FormSyntax::Quorvane, 1,
         "f = a&!c | !a&b | !b&c\n(1 more minimal form of f)\ng = a&b&c | a&!b&!c | !a&b&!c\n"},
        {tie, FormKind::SumOfProducts, FormSyntax::Quorvane, 100, "B&!C\n!A&!C\n"},
    };
    for (const auto& c : cases) {
        StringSink sink;
        EXPECT_TRUE(WriteAllMinimalForms(c.function, c.kind, c.syntax, c.limit, sink));
        EXPECT_EQ(sink.text, c.lines);
    }
    EXPECT_FALSE(OutputBeyondAllMinimal(two));
}
}  // namespace
