#include "analysis/karnaugh_map.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "analysis/function_forms.h"
#include "string_sink.h"

namespace {
std::vector<std::string> Letters(std::size_t n) {
    std::vector<std::string> names;
    for (std::size_t k = 0; k < n; ++k) names.emplace_back(1, static_cast<char>('A' + k));
    return names;
}

// values[r]: row r's value, '0', '1' or '-'.
Function OneOutput(std::size_t inputs, const std::string& values) {
    Function function{Letters(inputs), {"Result"}, {}};
    OutputRows rows(inputs);
    for (std::uint32_t row = 0; row < values.size(); ++row) {
        rows.Set(row, values[row] == '1' ? RowValue::On : values[row] == '-' ? RowValue::DontCare : RowValue::Off);
    }
    function.rows.push_back(std::move(rows));
    return function;
}

// Function number f of n inputs: row r is ON where bit r of f is set.
std::string Numbered(std::size_t n, std::uint64_t f) {
    std::string values;
    for (std::uint32_t row = 0; row < (1u << n); ++row) values += (f >> row) & 1 ? '1' : '0';
    return values;
}

std::string Random(std::size_t n, std::mt19937& random, bool dontCares) {
    std::string values;
    for (std::uint32_t row = 0; row < (1u << n); ++row) {
        const unsigned pick = random() % (dontCares ? 5 : 2);
        values += pick == 0 ? '0' : pick == 1 ? '1' : pick == 2 ? '-' : pick == 3 ? '1' : '0';
    }
    return values;
}

// The row of a cell read off its labels alone: digit j of an axis's label
// is the value of that axis's input j.
std::uint32_t RowOfLabels(const KarnaughMap& map, std::size_t m, std::size_t r, std::size_t c) {
    std::uint32_t row = 0;
    for (const auto& [axis, position] : {std::pair{&map.maps, m}, {&map.rows, r}, {&map.columns, c}}) {
        const std::string label = axis->Label(position);
        EXPECT_EQ(label.size(), axis->inputs.size());
        for (std::size_t j = 0; j < label.size(); ++j) {
            if (label[j] == '1') row |= std::uint32_t{1} << axis->inputs[j];
        }
    }
    return row;
}

void ExpectCellsOf(const Function& function) {
    const KarnaughMaps maps = MapsOf(function, std::nullopt);
    ASSERT_EQ(maps.outputs.size(), function.Outputs());
    for (std::size_t o = 0; o < function.Outputs(); ++o) {
        const KarnaughMap& map = maps.outputs[o];
        EXPECT_EQ(map.output, function.outputs[o]);
        std::set<std::uint32_t> seen;
        for (std::size_t m = 0; m < map.MapCount(); ++m) {
            for (std::size_t r = 0; r < map.rows.Size(); ++r) {
                for (std::size_t c = 0; c < map.columns.Size(); ++c) {
                    const MapCell& cell = map.Cell(m, r, c);
                    ASSERT_EQ(cell.row, RowOfLabels(map, m, r, c));
                    ASSERT_EQ(cell.value, function.rows[o].At(cell.row)) << "row " << cell.row;
                    seen.insert(cell.row);
                }
            }
        }
        EXPECT_EQ(seen.size(), std::size_t{1} << function.Inputs());
        EXPECT_TRUE(map.groups.empty());
    }
}

// The rows a term holds (for a sum, as FormCubes gives it negated, the rows it is false on).
std::vector<std::uint32_t> TermRows(const Cube& term, std::size_t inputs) {
    std::vector<std::uint32_t> rows;
    for (std::uint32_t row = 0; row < (1u << inputs); ++row) {
        if (term.Contains(row)) rows.push_back(row);
    }
    return rows;
}

// Every group's rectangles against its term's rows, the cells it may cover,
// its pieces' places at the edges, and the cover of the cells that must be.
void ExpectGroupsOf(const Function& function, FormKind kind) {
    const KarnaughMaps maps = MapsOf(function, kind);
    const RowValue covered = kind == FormKind::SumOfProducts ? RowValue::On : RowValue::Off;
    const KarnaughMap& map = maps.outputs[0];
    std::set<std::uint32_t> union_;
    for (const MapGroup& group : map.groups) {
        ASSERT_EQ(GroupRows(group, map), TermRows(group.term, function.Inputs())) << map.output;
        std::set<std::size_t> onMaps;
        for (const MapRectangle& piece : group.rectangles) {
            ASSERT_LT(piece.map, map.MapCount());
            ASSERT_LE(piece.top + piece.height, map.rows.Size());
            ASSERT_LE(piece.left + piece.width, map.columns.Size());
            ASSERT_GT(piece.height * piece.width, 0u);
            onMaps.insert(piece.map);
        }
        for (std::size_t m : onMaps) {
            std::vector<MapRectangle> pieces;
            for (const MapRectangle& piece : group.rectangles) {
                if (piece.map == m) pieces.push_back(piece);
            }
            // A group is one rectangle on a map, or its pieces wrap: two at
            // opposite edges, or four in the corners.
            ASSERT_TRUE(pieces.size() == 1 || pieces.size() == 2 || pieces.size() == 4);
            if (pieces.size() == 1) continue;
            const MapRectangle& last = pieces.back();
            const bool acrossColumns = pieces[0].left == 0 && last.left + last.width == map.columns.Size();
            const bool acrossRows = pieces[0].top == 0 && last.top + last.height == map.rows.Size();
            EXPECT_TRUE(pieces.size() == 4 ? acrossColumns && acrossRows : acrossColumns || acrossRows);
        }
        for (std::uint32_t row : GroupRows(group, map)) {
            EXPECT_NE(function.rows[0].At(row), kind == FormKind::SumOfProducts ? RowValue::Off : RowValue::On);
            union_.insert(row);
        }
    }
    for (const MapCell& cell : map.cells) {
        if (cell.value == covered) {
            EXPECT_TRUE(union_.count(cell.row)) << "row " << cell.row << " left out";
        }
    }
}

TEST(KarnaughMap, LaysOutTheInputsAsTextbooksDo) {
    struct Case {
        std::size_t inputs;
        std::vector<std::size_t> maps, rows, columns;
    };
    const Case cases[] = {
        {1, {}, {}, {0}},         {2, {}, {0}, {1}},           {3, {}, {0}, {1, 2}},
        {4, {}, {0, 1}, {2, 3}}, {5, {0}, {1, 2}, {3, 4}}, {6, {0, 1}, {2, 3}, {4, 5}},
    };
    for (const Case& c : cases) {
        const KarnaughMap map = MapsOf(OneOutput(c.inputs, std::string(1u << c.inputs, '0')), std::nullopt).outputs[0];
        EXPECT_EQ(map.maps.inputs, c.maps) << c.inputs;
        EXPECT_EQ(map.rows.inputs, c.rows) << c.inputs;
        EXPECT_EQ(map.columns.inputs, c.columns) << c.inputs;
    }
}

TEST(KarnaughMap, LabelsRunInGrayCode) {
    const std::vector<std::vector<std::string>> expected{{""}, {"0", "1"}, {"00", "01", "11", "10"}};
    for (std::size_t n = 0; n < expected.size(); ++n) {
        MapAxis axis;
        for (std::size_t k = 0; k < n; ++k) axis.inputs.push_back(k);
        std::vector<std::string> labels;
        for (std::size_t p = 0; p < axis.Size(); ++p) labels.push_back(axis.Label(p));
        EXPECT_EQ(labels, expected[n]);
    }
}

TEST(KarnaughMap, EveryCellIsItsRowOfEveryFunctionOfUpToFourInputs) {
    for (std::size_t n = 1; n <= 4; ++n) {
        for (std::uint64_t f = 0; f < (std::uint64_t{1} << (1u << n)); ++f) ExpectCellsOf(OneOutput(n, Numbered(n, f)));
    }
}

TEST(KarnaughMap, EveryCellIsItsRowOfRandomFunctionsOfFiveAndSixInputs) {
    std::mt19937 random(21);
    for (std::size_t n = 5; n <= 6; ++n) {
        for (int round = 0; round < 200; ++round) ExpectCellsOf(OneOutput(n, Random(n, random, round % 2 == 1)));
    }
}

TEST(KarnaughMap, SeveralOutputsHaveAMapEach) {
    Function function = OneOutput(3, "01101001");
    function.outputs = {"sum", "carry"};
    OutputRows carry(3);
    for (std::uint32_t row : {3u, 5u, 6u, 7u}) carry.Set(row, RowValue::On);
    carry.Set(0, RowValue::DontCare);
    function.rows.push_back(std::move(carry));
    ExpectCellsOf(function);
}

TEST(KarnaughMap, EveryGroupIsItsTermOfEveryFunctionOfUpToThreeInputs) {
    for (std::size_t n = 1; n <= 3; ++n) {
        for (std::uint64_t f = 0; f < (std::uint64_t{1} << (1u << n)); ++f) {
            for (FormKind kind : {FormKind::SumOfProducts, FormKind::ProductOfSums}) {
                ExpectGroupsOf(OneOutput(n, Numbered(n, f)), kind);
            }
        }
    }
}

TEST(KarnaughMap, EveryGroupIsItsTermOfRandomFunctionsOfFourToSixInputs) {
    std::mt19937 random(2026);
    for (std::size_t n = 4; n <= 6; ++n) {
        for (int round = 0; round < 120; ++round) {
            const Function function = OneOutput(n, Random(n, random, round % 2 == 1));
            for (FormKind kind : {FormKind::SumOfProducts, FormKind::ProductOfSums}) ExpectGroupsOf(function, kind);
        }
    }
}

TEST(KarnaughMap, GroupsThatWrapAreSplitAtTheEdges) {
    struct Case {
        std::size_t inputs;
        Cube term;  // bit k: input k, A first
        std::vector<MapRectangle> rectangles;
    };
    const Case cases[] = {
        // !B&!D over A B C D: the four corners.
        {4, {0b1010, 0b0000}, {{0, 0, 0, 1, 1}, {0, 0, 3, 1, 1}, {0, 3, 0, 1, 1}, {0, 3, 3, 1, 1}}},
        // !D: the first and last columns.
        {4, {0b1000, 0b0000}, {{0, 0, 0, 4, 1}, {0, 0, 3, 4, 1}}},
        // B&!C over A B C: the column 10 alone.
        {3, {0b0110, 0b0010}, {{0, 0, 3, 2, 1}}},
        // !C over A B C: columns 00 and 10, which wrap.
        {3, {0b0100, 0b0000}, {{0, 0, 0, 2, 1}, {0, 0, 3, 2, 1}}},
        // C&E over A B C D E: on both maps, the rows C=1 (01, 11), the columns E=1 (01, 11).
        {5, {0b10100, 0b10100}, {{0, 1, 1, 2, 2}, {1, 1, 1, 2, 2}}},
        // !A&!D over six inputs: maps A=0 (00 and 01), rows D=0 (00 and 10, which wrap).
        {6, {0b001001, 0b000000}, {{0, 0, 0, 1, 4}, {0, 3, 0, 1, 4}, {1, 0, 0, 1, 4}, {1, 3, 0, 1, 4}}},
    };
    for (const Case& c : cases) {
        std::string values;
        for (std::uint32_t row = 0; row < (1u << c.inputs); ++row) values += c.term.Contains(row) ? '1' : '0';
        const KarnaughMaps maps = MapsOf(OneOutput(c.inputs, values), FormKind::SumOfProducts);
        ASSERT_EQ(maps.outputs[0].groups.size(), 1u);
        const MapGroup& group = maps.outputs[0].groups[0];
        EXPECT_EQ(group.term, c.term);
        ASSERT_EQ(group.rectangles.size(), c.rectangles.size()) << c.inputs << " inputs";
        for (std::size_t i = 0; i < c.rectangles.size(); ++i) {
            const MapRectangle& got = group.rectangles[i];
            const MapRectangle& want = c.rectangles[i];
            EXPECT_EQ((std::vector{got.map, got.top, got.left, got.height, got.width}),
                      (std::vector{want.map, want.top, want.left, want.height, want.width}))
                << c.inputs << " inputs, piece " << i;
        }
    }
}

// The groups are the terms that --sop and --pos write, output by output.
TEST(KarnaughMap, GroupsAreTheTermsOfTheForms) {
    Function function = OneOutput(4, "0110100110010110");
    function.outputs = {"odd", "some"};
    OutputRows some(4);
    for (std::uint32_t row = 0; row < 16; ++row) {
        some.Set(row, row == 0 ? RowValue::Off : row % 5 == 0 ? RowValue::DontCare : RowValue::On);
    }
    function.rows.push_back(std::move(some));
    for (FormKind kind : {FormKind::SumOfProducts, FormKind::ProductOfSums}) {
        StringSink written;
        ASSERT_TRUE(WriteFunctionForms(function, kind, written));
        const KarnaughMaps maps = MapsOf(function, kind);
        std::string drawn;
        for (const KarnaughMap& map : maps.outputs) {
            drawn += map.output + " = " + FormText(map, kind, maps.inputs, QuorvaneSpelling) + "\n";
        }
        EXPECT_EQ(drawn, written.text);
    }
}

TEST(KarnaughMap, ConstantsAreOneGroupOfEveryCellOrNone) {
    struct Case {
        std::string values;
        FormKind kind;
        std::string form;
        std::size_t groups;
    };
    const Case cases[] = {
        {"1111", FormKind::SumOfProducts, "T", 1},
        {"0000", FormKind::SumOfProducts, "F", 0},
        {"0000", FormKind::ProductOfSums, "F", 1},
        {"1111", FormKind::ProductOfSums, "T", 0},
        {"1--1", FormKind::SumOfProducts, "T", 1},
    };
    for (const Case& c : cases) {
        const KarnaughMaps maps = MapsOf(OneOutput(2, c.values), c.kind);
        const KarnaughMap& map = maps.outputs[0];
        EXPECT_EQ(FormText(map, c.kind, maps.inputs, QuorvaneSpelling), c.form) << c.values;
        ASSERT_EQ(map.groups.size(), c.groups) << c.values;
        if (c.groups) {
            EXPECT_EQ(GroupRows(map.groups[0], map), (std::vector<std::uint32_t>{0, 1, 2, 3}));
        }
    }
}

TEST(KarnaughMap, TermsAreSpeltAsTheFormSpellsThem) {
    const std::vector<std::string> names{"x", "y_1", "z"};
    struct Case {
        Cube term;
        FormKind kind;
        std::string text;
    };
    const Case cases[] = {
        {{0b011, 0b001}, FormKind::SumOfProducts, "x&!y_1"},
        {{0b101, 0b001}, FormKind::ProductOfSums, "(!x|z)"},
        {{0b100, 0b000}, FormKind::ProductOfSums, "z"},
        {{0, 0}, FormKind::SumOfProducts, "T"},
    };
    for (const Case& c : cases) EXPECT_EQ(TermText(c.term, c.kind, names, QuorvaneSpelling), c.text);
}
}  // namespace
