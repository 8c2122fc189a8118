// The heuristic forms above ten inputs, checked row by row by a plain
// evaluation of their cubes: every cube holds no row it must not (an OFF row
// for an SOP, an ON row for a POS's products), every row it must hold is held,
// and never more terms than the prime irredundant cover it starts from. On
// functions of at most ten inputs beside unused ones, whose exact forms are
// known, the number of terms against the exact minimum. For several outputs,
// every output's terms checked alike, each term prime for the outputs that
// hold it and needed by each of them, no more distinct terms than each
// output's own form has, a term held by several counted once (as many and
// no more literals), and the same cover on one thread as on several.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analysis/expand_reduce.h"
#include "analysis/isop.h"
#include "analysis/minimal_forms.h"
#include "analysis/shared_cover.h"
#include "cover_target.h"
#include "table/function.h"
#include "table/threads.h"

namespace {
constexpr FormKind Kinds[] = {FormKind::SumOfProducts, FormKind::ProductOfSums};

const char* KindName(FormKind kind) { return kind == FormKind::SumOfProducts ? "SOP" : "POS"; }

using RowRule = std::function<RowValue(std::uint32_t row)>;

OutputRows RowsOf(std::size_t inputs, const RowRule& rule) {
    OutputRows rows(inputs);
    for (std::uint32_t row = 0; row < rows.Rows(); ++row) rows.Set(row, rule(row));
    return rows;
}

// Whether the form's cubes must hold the row, and whether they may.
bool MustHold(RowValue value, FormKind kind) {
    return value == (kind == FormKind::SumOfProducts ? RowValue::On : RowValue::Off);
}
bool MayHold(RowValue value, FormKind kind) {
    return value != (kind == FormKind::SumOfProducts ? RowValue::Off : RowValue::On);
}

// The cubes hold only rows they may and every row they must; failures name
// the first row found wrong.
void ExpectCovers(const OutputRows& rows, const std::vector<Cube>& cubes, FormKind kind, const std::string& what) {
    std::vector<bool> held(rows.Rows(), false);
    for (const Cube& cube : cubes) {
        ASSERT_EQ(cube.value & ~cube.mask, 0u) << what;
        bool within = true;
        ForEachRow(cube, rows.Inputs(), [&](std::uint32_t row) {
            within = within && MayHold(rows.At(row), kind);
            held[row] = true;
        });
        ASSERT_TRUE(within) << what << ": a cube holds a row it must not (mask " << cube.mask << ", value "
                            << cube.value << ")";
    }
    for (std::uint32_t row = 0; row < rows.Rows(); ++row) {
        ASSERT_TRUE(held[row] || !MustHold(rows.At(row), kind)) << what << ": row " << row << " is not held";
    }
}

std::vector<Cube> CubesOf(const CubeList& list) { return {list.begin(), list.end()}; }

// The rows a form's cubes must hold (lower) and those they may (upper),
// made here from the rows' values.
struct Bounds {
    std::vector<std::uint64_t> lower, upper;
};

Bounds BoundsOf(const OutputRows& rows, FormKind kind) {
    Bounds bounds{std::vector<std::uint64_t>(rows.Words(), 0), std::vector<std::uint64_t>(rows.Words(), 0)};
    for (std::uint32_t row = 0; row < rows.Rows(); ++row) {
        const std::uint64_t bit = std::uint64_t{1} << (row & 63);
        if (MustHold(rows.At(row), kind)) bounds.lower[row >> 6] |= bit;
        if (MayHold(rows.At(row), kind)) bounds.upper[row >> 6] |= bit;
    }
    return bounds;
}

// The cover the heuristic starts from.
std::size_t StartTerms(const OutputRows& rows, FormKind kind) {
    const Bounds bounds = BoundsOf(rows, kind);
    return IrredundantPrimeCover(bounds.lower.data(), bounds.upper.data(), rows.Inputs()).Size();
}

// The heuristic's form, called directly: the forms leave out unused inputs
// first, which would take a padded function to the exact forms.
std::size_t CheckedForm(const OutputRows& rows, FormKind kind, const std::string& what) {
    const Bounds bounds = BoundsOf(rows, kind);
    const std::vector<Cube> cubes = CubesOf(ExpandReduceCover(bounds.lower.data(), bounds.upper.data(), rows.Inputs()));
    ExpectCovers(rows, cubes, kind, what);
    EXPECT_LE(cubes.size(), StartTerms(rows, kind)) << what;
    return cubes.size();
}

// Row of the wide function from the row of the small one: the small one's
// input k is the wide one's input at[k], the wide one's other inputs unused.
std::uint32_t SmallRow(std::uint32_t row, const std::vector<std::size_t>& at) {
    std::uint32_t small = 0;
    for (std::size_t k = 0; k < at.size(); ++k) small |= ((row >> at[k]) & 1) << k;
    return small;
}

RowRule Symmetric(int low, int high) {
    return [=](std::uint32_t row) {
        const int weight = std::popcount(row);
        return weight >= low && weight <= high ? RowValue::On : RowValue::Off;
    };
}

RowValue Parity(std::uint32_t row) { return std::popcount(row) % 2 ? RowValue::On : RowValue::Off; }

// Each row ON, OFF or don't-care at random, the same for the same seed.
RowRule Random(std::size_t inputs, int onPercent, int dontCarePercent, unsigned seed) {
    auto values = std::make_shared<std::vector<RowValue>>();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> percent(0, 99);
    for (std::uint32_t row = 0; row < (std::uint32_t{1} << inputs); ++row) {
        const int p = percent(random);
        values->push_back(p < onPercent ? RowValue::On
                                        : p < onPercent + dontCarePercent ? RowValue::DontCare : RowValue::Off);
    }
    return [values](std::uint32_t row) { return (*values)[row]; };
}

struct PaddedCase {
    std::string name;
    std::size_t smallInputs;
    RowRule rule;
    std::vector<std::size_t> at;  // where the small function's inputs stand
    std::size_t inputs;
    double slack;  // terms allowed over the exact minimum, as a share of it:
                   // what the heuristic reaches now, and a little more
};

std::vector<std::size_t> Spread(std::size_t count, std::size_t step, std::size_t first = 0) {
    std::vector<std::size_t> at;
    for (std::size_t k = 0; k < count; ++k) at.push_back(first + k * step);
    return at;
}

std::vector<std::size_t> Low(std::size_t count) { return Spread(count, 1); }

TEST(ExpandReduce, PaddedFunctionsAgainstTheirExactForms) {
    const PaddedCase cases[] = {
        {"weight 3 to 6 of 9, 2 unused", 9, Symmetric(3, 6), Low(9), 11, 0.06},
        {"weight 3 to 6 of 9, 5 unused between", 9, Symmetric(3, 6), Spread(9, 1, 5), 14, 0.06},
        {"weight 3 to 7 of 10, 2 unused", 10, Symmetric(3, 7), Low(10), 12, 0.07},
        {"weight 2 to 3 of 8, 4 unused", 8, Symmetric(2, 3), Spread(8, 1, 4), 12, 0.02},
        {"parity of 8, 3 unused", 8, Parity, Low(8), 11, 0.0},
        {"majority of 7, 6 unused", 7, Symmetric(4, 7), Spread(7, 2), 13, 0.0},
        {"random half of 8, 3 unused", 8, Random(8, 50, 0, 1), Low(8), 11, 0.08},
        {"random half of 9, 3 unused", 9, Random(9, 50, 0, 2), Spread(9, 1, 1), 12, 0.08},
        {"random 80% of 8, 3 unused", 8, Random(8, 80, 0, 3), Low(8), 11, 0.05},
        {"random 15% of 8, 4 unused", 8, Random(8, 15, 0, 4), Low(8), 12, 0.05},
        {"random with 30% don't-cares of 9", 9, Random(9, 35, 30, 5), Spread(9, 1, 2), 11, 0.1},
        {"random with 60% don't-cares of 9", 9, Random(9, 20, 60, 6), Low(9), 12, 0.15},
        {"one row of 10", 10, [](std::uint32_t row) { return row == 613 ? RowValue::On : RowValue::Off; },
         Low(10), 13, 0.0},
        {"nothing ON", 10, [](std::uint32_t) { return RowValue::Off; }, Low(10), 11, 0.0},
        {"all don't-care", 9, [](std::uint32_t) { return RowValue::DontCare; }, Low(9), 11, 0.0},
    };
    for (const PaddedCase& c : cases) {
        const OutputRows small = RowsOf(c.smallInputs, c.rule);
        const OutputRows wide = RowsOf(c.inputs, [&](std::uint32_t row) { return c.rule(SmallRow(row, c.at)); });
        for (FormKind kind : Kinds) {
            const std::string what = c.name + " " + KindName(kind);
            const std::size_t exact = FormCubes(small, kind).Size();
            const std::size_t terms = CheckedForm(wide, kind, what);
            EXPECT_GE(terms, exact) << what;
            EXPECT_LE(static_cast<double>(terms), static_cast<double>(exact) * (1 + c.slack)) << what;
        }
    }
}

// Functions at the sizes users reach, checked row by row.
TEST(ExpandReduce, LargeFunctionsAreCovers) {
    const struct {
        std::string name;
        std::size_t inputs;
        RowRule rule;
    } cases[] = {
        {"random 10% of 20", 20, Random(20, 10, 0, 7)},
        {"random 90% of 18", 18, Random(18, 90, 0, 8)},
        {"random with don't-cares of 18", 18, Random(18, 30, 40, 9)},
        {"weight 3 to 6 of the first 9 of 22", 22,
         [](std::uint32_t row) { return Symmetric(3, 6)(row & 0x1FF); }},
        {"a few cubes of 25 with don't-cares", 25,
         [](std::uint32_t row) {
             const bool on = (row & 0x1000003) == 0x1000003 || (row & 0x0F0) == 0x050 ||
                             ((row >> 10) & 0x1F) == 0x15;
             const bool either = (row & 0x0E00000) == 0x0600000;
             return on ? RowValue::On : either ? RowValue::DontCare : RowValue::Off;
         }},
    };
    for (const auto& c : cases) {
        const OutputRows rows = RowsOf(c.inputs, c.rule);
        for (FormKind kind : Kinds) CheckedForm(rows, kind, c.name + " " + KindName(kind));
    }
}

Function FunctionOf(std::vector<OutputRows> outputs) {
    Function function;
    for (std::size_t k = 0; k < outputs.front().Inputs(); ++k) function.inputs.push_back("x" + std::to_string(k));
    for (std::size_t o = 0; o < outputs.size(); ++o) function.outputs.push_back("f" + std::to_string(o));
    function.rows = std::move(outputs);
    return function;
}

// Whether every row of cube lies within the upper rows of each output in holders.
bool Within(const Function& function, Cube cube, const std::vector<std::size_t>& holders, FormKind kind) {
    bool within = true;
    ForEachRow(cube, function.Inputs(), [&](std::uint32_t row) {
        for (std::size_t o : holders) within = within && MayHold(function.rows[o].At(row), kind);
    });
    return within;
}

// No literal of a term can be dropped keeping it within the upper rows of
// every output that holds it, and every output needs each of its terms: it
// holds a lower row no other term of that output holds.
void ExpectPrimeAndIrredundant(const Function& function, const SharedCover& cover, FormKind kind,
                               const std::string& what) {
    std::vector<std::vector<std::size_t>> holders(cover.terms.size());
    for (std::size_t o = 0; o < function.Outputs(); ++o) {
        for (std::uint32_t t : cover.outputTerms[o]) holders[t].push_back(o);
    }
    for (std::size_t t = 0; t < cover.terms.size(); ++t) {
        const Cube term = cover.terms[t];
        for (std::uint32_t literals = term.mask; literals; literals &= literals - 1) {
            const std::uint32_t bit = literals & (~literals + 1);
            const Cube wider{term.mask & ~bit, term.value & ~bit};
            EXPECT_FALSE(Within(function, wider, holders[t], kind))
                << what << ": term " << t << " is not prime (mask " << term.mask << ", value " << term.value << ")";
        }
    }
    for (std::size_t o = 0; o < function.Outputs(); ++o) {
        const OutputRows& rows = function.rows[o];
        std::vector<std::uint32_t> held(rows.Rows(), 0);
        for (std::uint32_t t : cover.outputTerms[o]) {
            ForEachRow(cover.terms[t], rows.Inputs(), [&](std::uint32_t row) { ++held[row]; });
        }
        for (std::uint32_t t : cover.outputTerms[o]) {
            bool needed = false;
            ForEachRow(cover.terms[t], rows.Inputs(), [&](std::uint32_t row) {
                needed = needed || (held[row] == 1 && MustHold(rows.At(row), kind));
            });
            EXPECT_TRUE(needed) << what << ": output " << o << " holds term " << t << " it can do without";
        }
    }
}

// Each output's terms checked, the terms distinct, no more of them than the
// outputs' own forms have between them, or as many and no more literals.
void ExpectSharedCover(const Function& function, FormKind kind, const std::string& what) {
    const SharedCover cover = FunctionCover(function, kind);
    ASSERT_EQ(cover.outputTerms.size(), function.Outputs()) << what;
    std::vector<std::uint64_t> distinct, own;
    for (const Cube& term : cover.terms) distinct.push_back(std::uint64_t{term.mask} << 32 | term.value);
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end()) << what << ": a term twice";
    for (std::size_t o = 0; o < function.Outputs(); ++o) {
        std::vector<Cube> cubes;
        for (std::uint32_t t : cover.outputTerms[o]) {
            ASSERT_LT(t, cover.terms.size()) << what;
            cubes.push_back(cover.terms[t]);
        }
        ExpectCovers(function.rows[o], cubes, kind, what + " output " + std::to_string(o));
        for (const Cube& cube : FormCubes(function.rows[o], kind)) {
            own.push_back(std::uint64_t{cube.mask} << 32 | cube.value);
        }
    }
    std::sort(own.begin(), own.end());
    own.erase(std::unique(own.begin(), own.end()), own.end());
    std::size_t ownLiterals = 0;
    for (std::uint64_t key : own) {
        ownLiterals += static_cast<std::size_t>(std::popcount(static_cast<std::uint32_t>(key >> 32)));
    }
    EXPECT_LE(std::make_pair(cover.terms.size(), cover.Literals()), std::make_pair(own.size(), ownLiterals)) << what;
    ExpectPrimeAndIrredundant(function, cover, kind, what);
}

std::vector<OutputRows> RandomOutputs(std::size_t inputs, std::size_t outputs, int onPercent, int dontCarePercent,
                                      unsigned seed) {
    std::vector<OutputRows> result;
    for (std::size_t o = 0; o < outputs; ++o) {
        result.push_back(RowsOf(inputs, Random(inputs, onPercent, dontCarePercent, seed + static_cast<unsigned>(o))));
    }
    return result;
}

// Bit o of the sum of the inputs' two halves as numbers.
std::vector<OutputRows> AdderOutputs(std::size_t bits) {
    std::vector<OutputRows> result;
    const std::uint32_t low = (std::uint32_t{1} << bits) - 1;
    for (std::size_t o = 0; o <= bits; ++o) {
        result.push_back(RowsOf(2 * bits, [=](std::uint32_t row) {
            return (((row & low) + (row >> bits)) >> o) & 1 ? RowValue::On : RowValue::Off;
        }));
    }
    return result;
}

// Outputs made of the same few functions, ANDed and ORed, so that they have
// terms to share.
std::vector<OutputRows> RelatedOutputs(std::size_t inputs, unsigned seed) {
    const RowRule a = Random(inputs, 40, 0, seed), b = Random(inputs, 40, 0, seed + 1);
    const RowRule dc = Random(inputs, 0, 10, seed + 2);
    const auto of = [&](auto combine) {
        return RowsOf(inputs, [=](std::uint32_t row) {
            if (dc(row) == RowValue::DontCare) return RowValue::DontCare;
            return combine(a(row) == RowValue::On, b(row) == RowValue::On) ? RowValue::On : RowValue::Off;
        });
    };
    std::vector<OutputRows> result;
    result.push_back(of([](bool x, bool y) { return x && y; }));
    result.push_back(of([](bool x, bool y) { return x || y; }));
    result.push_back(of([](bool x, bool) { return x; }));
    result.push_back(of([](bool x, bool y) { return x && !y; }));
    return result;
}

TEST(ExpandReduce, SeveralOutputsShareTerms) {
    const struct {
        std::string name;
        std::function<std::vector<OutputRows>()> outputs;
    } cases[] = {
        {"4 random halves of 12", [] { return RandomOutputs(12, 4, 50, 0, 10); }},
        {"3 random with don't-cares of 13", [] { return RandomOutputs(13, 3, 30, 30, 20); }},
        {"a sum of two 6-bit numbers", [] { return AdderOutputs(6); }},
        {"4 related outputs of 12", [] { return RelatedOutputs(12, 30); }},
        {"2 random 90% of 16", [] { return RandomOutputs(16, 2, 90, 0, 40); }},
        {"one output of 11", [] { return RandomOutputs(11, 1, 50, 0, 50); }},
        {"66 sparse with don't-cares of 11", [] { return RandomOutputs(11, 66, 10, 10, 60); }},
    };
    for (const auto& c : cases) {
        const Function function = FunctionOf(c.outputs());
        for (FormKind kind : Kinds) ExpectSharedCover(function, kind, c.name + " " + KindName(kind));
    }
}

// The outputs' own forms are found on several threads at once, and so are
// parts of their joint search, an output to a thread: the cover is the
// same, term for term and output for output, however many threads there
// are. One output here depends on eight inputs alone, so that its form is
// exact; 66 outputs need two words of output bits per term.
TEST(ExpandReduce, SeveralOutputsAreTheSameOnAnyNumberOfThreads) {
    std::vector<OutputRows> outputs = RandomOutputs(14, 5, 45, 10, 70);
    const RowRule narrow = Random(8, 50, 0, 80);
    outputs.push_back(RowsOf(14, [&](std::uint32_t row) { return narrow(row >> 3 & 0xFF); }));
    const Function functions[] = {FunctionOf(std::move(outputs)), FunctionOf(RandomOutputs(11, 66, 10, 10, 90))};
    for (const Function& function : functions) {
        for (FormKind kind : Kinds) {
            SetUsableProcessors(1);
            const SharedCover alone = FunctionCover(function, kind);
            SetUsableProcessors(4);
            const SharedCover threaded = FunctionCover(function, kind);
            SetUsableProcessors(0);
            EXPECT_EQ(threaded.terms, alone.terms) << function.Outputs() << " outputs " << KindName(kind);
            EXPECT_EQ(threaded.outputTerms, alone.outputTerms) << function.Outputs() << " outputs " << KindName(kind);
        }
    }
}
}  // namespace
