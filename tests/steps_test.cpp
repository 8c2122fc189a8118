// What the step columns mean: each step's column is the table of its header's
// text on its own, over the same variables, row for row; which steps there
// are and in what order; how they are named; and that the rows written on
// several threads are those of one.

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "recording_shell.h"
#include "string_sink.h"
#include "table/formats/formats.h"
#include "table/step_columns.h"
#include "table/table_cursor.h"
#include "table/table_stream.h"

namespace {
struct Csv {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    return fields;
}

Csv Parsed(const std::string& text) {
    Csv csv;
    std::stringstream in(text);
    std::string line;
    std::getline(in, line);
    csv.header = Fields(line);
    while (std::getline(in, line)) csv.rows.push_back(Fields(line));
    return csv;
}

// The variables' columns: a letter each, where every step has an operator.
std::size_t Inputs(const Csv& table) {
    std::size_t n = 0;
    while (n < table.header.size() && table.header[n].size() == 1) ++n;
    return n;
}

TableRequest StepRequest(const TableFormat& format, RowOrder order = {}, Selection only = Selection::All) {
    TableRequest request{&format, {}, order, only};
    request.steps = true;
    return request;
}

// The table through the terminal's path (on several threads when it pays).
std::string Streamed(const std::string& typed, TableRequest request) {
    RecordingShell shell;
    StringSink sink;
    std::string text = typed;
    request.expression = typed;
    EXPECT_EQ(StreamTable(text.data(), shell, request, sink), TableOutcome::Written) << typed;
    return sink.text;
}

// The table of text over the columns of another (itself by default), in
// request's order, a piece at a time on one thread.
std::string OnOneThread(const std::string& typed, TableRequest request, const std::string& over = {}) {
    RecordingShell shell;
    std::string overText = over.empty() ? typed : over;
    PreparedExpression columns(overText.data(), shell);
    std::string text = typed;
    PreparedExpression expression(text.data(), shell, request.steps ? Places::Tracked : Places::Untracked);
    EXPECT_EQ(expression.Prepare(shell, columns.OwnColumns(), request.order), Preparation::Ready) << typed;
    request.expression = typed;
    TableCursor cursor(expression, request);
    StringSink sink;
    std::string buffer(cursor.PieceBytes(), '\0');
    for (;;) {
        TextOut piece(buffer.data(), buffer.size());
        if (!cursor.Next(piece)) break;
        sink.Write(piece.Pending());
    }
    return sink.text;
}

// A row's inputs' values, one character each, as a key.
std::string Assignment(const std::vector<std::string>& row, std::size_t inputs) {
    std::string key;
    for (std::size_t k = 0; k < inputs; ++k) key += row[k];
    return key;
}

// Each step column of the expression's table, in each order and selection,
// against its header's own table over the same variables: the value in each
// row is the one the header's table gives that row's assignment.
void ExpectStepsMeanTheirText(const std::string& typed, std::span<const RowOrder> orders,
                              std::span<const Selection> selections) {
    for (const RowOrder order : orders) {
        for (const Selection only : selections) {
            const Csv table = Parsed(Streamed(typed, StepRequest(CsvFormat, order, only)));
            const std::size_t inputs = Inputs(table);
            for (std::size_t column = inputs; column + 1 < table.header.size(); ++column) {
                const std::string& step = table.header[column];
                const Csv own = Parsed(OnOneThread(step, {&CsvFormat, {}, order}, typed));
                ASSERT_EQ(std::vector(own.header.begin(), own.header.end() - 1),
                          std::vector(table.header.begin(), table.header.begin() + inputs));
                std::map<std::string, std::string> value;
                for (const auto& row : own.rows) value[Assignment(row, inputs)] = row.back();
                for (const auto& row : table.rows) {
                    ASSERT_EQ(row[column], value.at(Assignment(row, inputs))) << typed << ": step " << step;
                }
            }
            // The result alone selects the rows: those of the whole table
            // with that result, in its order.
            const Csv whole = Parsed(Streamed(typed, StepRequest(CsvFormat, order)));
            EXPECT_EQ(whole.rows.size(), std::size_t{1} << inputs) << typed;
            const std::string wanted = only == Selection::True ? "T" : "F";
            std::vector<std::vector<std::string>> selected;
            for (const auto& row : whole.rows) {
                if (only == Selection::All || row.back() == wanted) selected.push_back(row);
            }
            EXPECT_EQ(table.rows, selected) << typed;
        }
    }
}

constexpr RowOrder EveryOrder[] = {{ColumnOrder::FirstFastest, false}, {ColumnOrder::FirstFastest, true},
                                   {ColumnOrder::FirstSlowest, false}, {ColumnOrder::FirstSlowest, true}};
constexpr Selection EverySelection[] = {Selection::All, Selection::True, Selection::False};

// Every operator, keyword and alias, every precedence level and the left
// grouping of each binary one, groups, negations, a part written twice.
TEST(Steps, EachColumnIsTheTableOfItsTextAlone) {
    const std::string texts[] = {
        "!a & b | c ^ d > e = g",
        "a = b > c | d ^ e & !g",
        "a and b or not c xor d implies e equals g",
        "A AND B OR NOT C XOR D IMPLIES E EQUALS G",
        "aORb and c",
        "a => b ==> c <=> d <==> e",
        "a > b > c",
        "a = b = c = d",
        "a ^ b | c ^ d | e",
        "a & b & c",
        "(a & b) | (a & b)",
        "!!a & b | !!(c ^ d)",
        "not (not a) or b",
        "!(!(a | b)) & c",
        "((a | b)) & (c)",
        "(a) & (b) | ((c))",
        "a & T | F ^ b",
        "  a   and   b  ",
        "(p implies q) and (q implies r)",
        "!(a & !b) => (c | d & !(e <=> g)) = h",
    };
    for (const std::string& typed : texts) ExpectStepsMeanTheirText(typed, EveryOrder, EverySelection);
}

// Many variables, so that the rows are written on several threads.
TEST(Steps, ManyVariablesMeanTheirTextToo) {
    const RowOrder order[] = {{ColumnOrder::FirstSlowest, true}};
    const Selection only[] = {Selection::True};
    ExpectStepsMeanTheirText("(!a & b | c) ^ (d => !(e <=> g)) & h | (i ^ j) & !(k | l) => m = n | o & p", order, only);
}

std::vector<std::string> StepHeaders(const std::string& typed) {
    const Csv table = Parsed(Streamed(typed, StepRequest(CsvFormat)));
    return {table.header.begin() + static_cast<std::ptrdiff_t>(Inputs(table)), table.header.end()};
}

// The steps in the evaluator's order: the negations first, then each level
// from the tightest, left to right; a group when it is reached. A dropped !!
// and a bracketed variable are no step; a part written twice is two.
TEST(Steps, ColumnsAreTheEvaluatorsOperationsInItsOrder) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"(p implies q) and (q implies r)", {"p implies q", "q implies r", "Result"}},
        {"a | b & c", {"b & c", "Result"}},
        {"a > b > c", {"a > b", "Result"}},
        {"a = b > c", {"b > c", "Result"}},
        {"a ^ b | c", {"a ^ b", "Result"}},
        {"!a & !b", {"!a", "!b", "Result"}},
        {"(a & b) | (a & b)", {"a & b", "a & b", "Result"}},
        {"!!a & b", {"Result"}},
        {"(a) & b", {"Result"}},
        {"a", {"Result"}},
        {"not (not a)", {"not a", "Result"}},
        {"  a and b  ", {"Result"}},
        {" (a and b) or c", {"a and b", "Result"}},
    };
    for (const auto& [typed, headers] : cases) EXPECT_EQ(StepHeaders(typed), headers) << typed;
}

// A double negation written with keywords is no alias of !!: rejected, as
// without steps, and nothing written.
TEST(Steps, ARejectedTextWritesNothing) {
    for (const std::string typed : {"not not a", "a & (b", "a b"}) {
        RecordingShell withSteps, without;
        StringSink stepSink, plainSink;
        std::string text = typed, copy = typed;
        TableRequest request = StepRequest(TextFormat);
        request.expression = typed;
        EXPECT_EQ(StreamTable(text.data(), withSteps, request, stepSink), TableOutcome::Rejected) << typed;
        request.steps = false;
        EXPECT_EQ(StreamTable(copy.data(), without, request, plainSink), TableOutcome::Rejected) << typed;
        EXPECT_EQ(withSteps.warnings, without.warnings) << typed;
        EXPECT_EQ(stepSink.text, "") << typed;
    }
}

// The rows written on several threads are the bytes of the one-thread loop,
// in every format.
TEST(Steps, SeveralThreadsWriteWhatOneWrites) {
    const std::string typed = "(a | b) & (c ^ d) | !(e & g) => (h = i) & j | k ^ l & (m | n) & o";
    for (const TableFormat* format : TableFormats()) {
        const RowOrder order{ColumnOrder::FirstSlowest, false};
        TableRequest request = StepRequest(*format, order);
        EXPECT_TRUE(Streamed(typed, request) == OnOneThread(typed, request)) << format->name;
    }
}

// Names: a text of 40 characters stands whole, one of 41 is numbered where
// the format numbers long ones; every one is numbered where it numbers all;
// texts are trimmed; the last operation, Result's own, is no column.
TEST(StepColumns, LongTextsAreNumberedByTheirStep) {
    const std::string typed = "  " + std::string(40, 'a') + "  " + std::string(41, 'b') + " c";
    const std::vector<Step> steps = {
        {7, {0, 44}},   // 40 a's between spaces
        {8, {42, 86}},  // 41 b's between spaces
        {9, {85, 87}},  // " c"
        {10, {0, 87}},  // the result
    };
    const std::string a(40, 'a'), b(41, 'b');
    const StepColumns whole(typed, steps, StepNaming::Whole);
    EXPECT_EQ(std::vector(whole.Texts().begin(), whole.Texts().end()),
              (std::vector<std::string_view>{a, b, "c"}));
    EXPECT_EQ(std::vector(whole.Names().begin(), whole.Names().end()),
              (std::vector<std::string_view>{a, b, "c", "Result"}));
    EXPECT_EQ(std::vector(whole.Nodes().begin(), whole.Nodes().end()), (std::vector<std::uint32_t>{7, 8, 9}));
    const StepColumns long_(typed, steps, StepNaming::NumberedIfLong);
    EXPECT_EQ(std::vector(long_.Names().begin(), long_.Names().end()),
              (std::vector<std::string_view>{a, "[2]", "c", "Result"}));
    const StepColumns all(typed, steps, StepNaming::Numbered);
    EXPECT_EQ(std::vector(all.Names().begin(), all.Names().end()),
              (std::vector<std::string_view>{"[1]", "[2]", "[3]", "Result"}));
    EXPECT_EQ(std::vector(all.Texts().begin(), all.Texts().end()), (std::vector<std::string_view>{a, b, "c"}));
}

// The text format: each value under its header's first character, the
// legend of the long steps above, an empty line after it; with the saved
// line ends, the legend's too. The values are the csv table's.
TEST(Steps, TheTextTableAlignsEachValueUnderItsHeader) {
    const std::string typed = "(a or b or c or d or e or g or h or i or j) implies a";
    const std::string legend = "[8] a or b or c or d or e or g or h or i or j";
    const Csv csv = Parsed(Streamed(typed, StepRequest(CsvFormat)));
    ASSERT_EQ(csv.header.size(), 9u + 8u + 1u);
    EXPECT_EQ("[8] " + csv.header[16], legend);
    for (const std::string_view lineBreak : {"\n", "\r\n"}) {
        TableRequest request = StepRequest(TextFormat);
        request.lineBreak = lineBreak;
        const std::string table = Streamed(typed, request);
        std::vector<std::string> lines;
        for (std::size_t at = 0, end; at < table.size(); at = end + lineBreak.size()) {
            end = table.find(lineBreak, at);
            ASSERT_NE(end, std::string::npos) << table;
            lines.push_back(table.substr(at, end - at));
        }
        ASSERT_EQ(lines.size(), 3 + csv.rows.size());
        EXPECT_EQ(lines[0], legend);
        EXPECT_EQ(lines[1], "");
        std::vector<std::string> names = csv.header;
        names[16] = "[8]";
        std::string header;
        std::vector<std::size_t> starts;
        for (const std::string& name : names) {
            if (!header.empty()) header += ' ';
            starts.push_back(header.size());
            header += name;
        }
        EXPECT_EQ(lines[2], header);
        for (std::size_t r = 0; r < csv.rows.size(); ++r) {
            std::string expected(starts.back() + 1, ' ');
            for (std::size_t c = 0; c < starts.size(); ++c) expected[starts[c]] = csv.rows[r][c][0];
            EXPECT_EQ(lines[3 + r], expected) << "row " << r;
        }
    }
}
}  // namespace
