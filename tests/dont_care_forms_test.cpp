// The minimal forms of functions with don't-care rows, which a form may
// cover or not: their texts, the least covers of small functions by
// exhaustive search, never larger than a form of the function with its
// don't-cares fixed, the same as before when there are none, and above ten
// inputs every term prime over the rows it may cover and none redundant.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "analysis/form_text.h"
#include "analysis/minimal_forms.h"
#include "answer_fixtures.h"
#include "cover_target.h"
#include "string_sink.h"

namespace {
constexpr FormKind Kinds[] = {FormKind::SumOfProducts, FormKind::ProductOfSums};

// Row i of the function is character i: '1' ON, '0' OFF, '-' don't-care.

std::string FormText(const OutputRows& rows, FormKind kind, const std::vector<std::string>& names) {
    CubeList cubes = FormCubes(rows, kind);
    StringSink sink;
    EXPECT_TRUE(WriteForm(cubes, kind, names, sink));
    return sink.text;
}

TEST(DontCareForms, TextsOfSmallFunctions) {
    const struct {
        std::string rows;
        std::vector<std::string> names;
        std::string sop;
        std::string pos;
    } cases[] = {
        {"0-01", {"A", "B"}, "A\n", "A\n"},
        {"----", {"A", "B"}, "F\n", "T\n"},
        {"1-1-", {"A", "B"}, "T\n", "T\n"},
        {"0-10", {"A", "B"}, "!A&B\n", "!A & B\n"},
        {"011-0000", {"A", "B", "C"}, "A&!C | B&!C\n", "(A|B) & !C\n"},
        {"011-0000", {"x[0]", "x[1]", "enable"}, "x[0]&!enable | x[1]&!enable\n", "(x[0]|x[1]) & !enable\n"},
        {"1-00", {"a", "b"}, "!b\n", "!b\n"},
    };
    for (const auto& c : cases) {
        const OutputRows rows = RowsOf(c.rows);
        EXPECT_EQ(FormText(rows, FormKind::SumOfProducts, c.names), c.sop) << c.rows;
        EXPECT_EQ(FormText(rows, FormKind::ProductOfSums, c.names), c.pos) << c.rows;
    }
}

void ExpectMinimal(const OutputRows& rows, const std::string& what) {
    for (FormKind kind : Kinds) {
        const CoverTarget target = TargetOf(rows, kind);
        const CubeList cubes = FormCubes(rows, kind);
        ExpectCovers(target, cubes);
        EXPECT_EQ(SizeOf(cubes), ExhaustiveMinimum(target)) << what << (kind == FormKind::SumOfProducts ? " SOP" : " POS");
    }
}

TEST(DontCareForms, AreMinimalOnEveryFunctionOfTwoAndThreeInputs) {
    for (std::size_t inputs : {2, 3}) {
        const std::uint32_t rows = 1u << inputs;
        std::uint32_t functions = 1;
        for (std::uint32_t a = 0; a < rows; ++a) functions *= 3;
        for (std::uint32_t f = 0; f < functions; ++f) {
            const std::string text = RowsText(f, rows);
            ExpectMinimal(RowsOf(text), text);
        }
    }
}

TEST(DontCareForms, AreMinimalOnRandomFunctionsOfFourAndFiveInputs) {
    const struct {
        std::size_t inputs;
        unsigned percentOn;
        unsigned percentDontCare;
    } cases[] = {
        {4, 30, 30}, {4, 50, 20}, {4, 20, 60}, {4, 10, 10}, {4, 45, 45},
        {5, 30, 40}, {5, 40, 20}, {5, 20, 30}, {5, 15, 70},
    };
    std::mt19937 random(31);
    for (const auto& c : cases) {
        for (int i = 0; i < 40; ++i) {
            ExpectMinimal(RandomRows(c.inputs, random, c.percentOn, c.percentDontCare),
                          std::to_string(c.inputs) + " inputs, " + std::to_string(c.percentOn) + "% ON, " +
                              std::to_string(c.percentDontCare) + "% DC, " + std::to_string(i));
        }
    }
}

// The function with every don't-care row made ON, or OFF.
OutputRows Fixed(const OutputRows& rows, RowValue value) {
    OutputRows fixed(rows.Inputs());
    for (std::uint32_t a = 0; a < rows.Rows(); ++a) fixed.Set(a, rows.At(a) == RowValue::DontCare ? value : rows.At(a));
    return fixed;
}

TruthTable TableOfOn(const OutputRows& rows) {
    TruthTable table(FirstColumns(rows.Inputs()));
    std::copy_n(rows.On(), rows.Words(), table.Data());
    return table;
}

void ExpectSameCubes(const CubeList& a, const CubeList& b, const std::string& what) {
    ASSERT_EQ(a.Size(), b.Size()) << what;
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin())) << what;
}

// A form free to cover don't-cares is never larger than one of either
// function they can be fixed to; with none, it is the table's own form. At 9
// and 10 inputs only the kind whose rows to cover are sparse: the exact
// search of a dense one can take minutes.
TEST(DontCareForms, NeverLargerThanWithTheDontCaresFixedFromSixToTenInputs) {
    constexpr FormKind Sop[] = {FormKind::SumOfProducts};
    constexpr FormKind Pos[] = {FormKind::ProductOfSums};
    const struct {
        std::size_t inputs;
        unsigned percentOn;
        unsigned percentDontCare;
        std::span<const FormKind> kinds;
    } cases[] = {
        {6, 30, 30, Kinds}, {6, 50, 30, Kinds}, {7, 20, 40, Kinds}, {7, 40, 20, Kinds}, {8, 30, 30, Kinds},
        {8, 10, 50, Kinds}, {9, 10, 20, Sop},   {9, 70, 20, Pos},   {10, 5, 10, Sop},   {10, 85, 10, Pos},
        {10, 4, 30, Sop},
    };
    std::mt19937 random(37);
    for (const auto& c : cases) {
        const OutputRows rows = RandomRows(c.inputs, random, c.percentOn, c.percentDontCare);
        const std::string what = std::to_string(c.inputs) + " inputs, " + std::to_string(c.percentOn) + "% ON";
        for (FormKind kind : c.kinds) {
            const CubeList cubes = FormCubes(rows, kind);
            ExpectPrimeAndIrredundant(TargetOf(rows, kind), cubes);
            for (RowValue value : {RowValue::On, RowValue::Off}) {
                const OutputRows fixed = Fixed(rows, value);
                const CubeList fixedCubes = FormCubes(fixed, kind);
                EXPECT_LE(SizeOf(cubes), SizeOf(fixedCubes)) << what;
                ExpectSameCubes(fixedCubes, FormCubes(TableOfOn(fixed), kind), what);
                ExpectSameCubes(fixedCubes, FormCubes(fixed.On(), nullptr, fixed.Inputs(), kind), what);
            }
        }
    }
}

TEST(DontCareForms, AboveTenInputsEveryTermIsPrimeOverTheRowsItMayCoverAndNoneRedundant) {
    const struct {
        std::size_t inputs;
        unsigned percentOn;
        unsigned percentDontCare;
    } cases[] = {
        {11, 5, 10}, {11, 30, 40}, {12, 60, 30}, {12, 10, 80}, {14, 20, 20}, {14, 45, 10}, {16, 30, 30}, {16, 5, 90},
    };
    std::mt19937 random(41);
    for (const auto& c : cases) {
        const OutputRows rows = RandomRows(c.inputs, random, c.percentOn, c.percentDontCare);
        for (FormKind kind : Kinds) ExpectPrimeAndIrredundant(TargetOf(rows, kind), FormCubes(rows, kind));
    }
}
}  // namespace
