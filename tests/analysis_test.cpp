// The answers about an expression: summary, equivalence and minimal forms,
// checked against the faithful evaluator and against exhaustive search.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "analysis/equivalence.h"
#include "analysis/exact_cover.h"
#include "analysis/isop.h"
#include "analysis/minimal_forms.h"
#include "analysis/row_count.h"
#include "analysis/summary.h"
#include "engine/evaluator.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/normaliser.h"
#include "expression_generator.h"
#include "recording_shell.h"
#include "string_sink.h"

namespace {
// The letters columns are named with, in column order, so Letters[k] goes with bit k of an
// assignment. F and T are left out because the texts use them as constants. There are 25 letters,
// and the closing null lets a loop walk them as a C string.
const char Letters[] = "ABCDEGHIJKLMNOPQRSUVWXYZ[";

// Copies exactly n letters and no terminator, so count is what bounds the names. n may be 0 and
// must not pass the 25 letters there are.
Columns FirstColumns(std::size_t n) {
    Columns columns;
    std::memcpy(columns.letters, Letters, n);
    columns.count = n;
    return columns;
}

// Takes one draw from the shared generator for each row in ascending order, so a table depends on
// every draw made before it. Adding a table to a test changes all the later ones of that test,
// while the fixed seeds keep the runs repeatable.
TruthTable RandomTable(std::size_t n, std::mt19937& random, unsigned percentTrue = 50) {
    TruthTable table(FirstColumns(n));
    for (std::uint32_t a = 0; a < table.Rows(); ++a) table.Set(a, random() % 100 < percentTrue);
    return table;
}

// The table of typed text over columns (its own when none are given).
TruthTable TableOf(std::string text, const Columns* over = nullptr) {
    // PrepareQuestion works inside the text's own buffer and leaves the normalised form there.
    // That is why text is taken by value and the same buffer is handed to TableOfNormalised.
    RecordingShell shell;
    Columns columns;
    EXPECT_EQ(PrepareQuestion(text.data(), shell, columns), AnswerOutcome::Answered) << text;
    // A minimal form can name fewer columns than the table it came from: "a&b | a&!b" becomes "A",
    // whose own table has 2 rows instead of 4. Passing the first table's columns keeps the two
    // comparable word by word.
    return TableOfNormalised(text.data(), over ? *over : columns);
}

// Every row by the faithful evaluator: bindings set, the text copied afresh.
bool Faithful(const std::string& normalised, const Columns& columns, std::uint32_t assignment) {
    // Bit k of the assignment is the value of column k: over A B C, assignment 5 is binary 101 and
    // binds A=T, B=F, C=T.
    std::vector<VariableBinding> table;
    for (std::size_t k = 0; k < columns.count; ++k) {
        table.push_back({columns.letters[k], static_cast<std::uint8_t>((assignment >> k) & 1)});
    }
    // Evaluate gets a writable buffer, so it works on a copy and the caller's text stays good for
    // the next row.
    std::string copy = normalised;
    return Evaluate(copy.data(), table.data(), table.size());
}

// Goes from table to cubes to text, the same way for both kinds. The result ends in a newline,
// which has to come off before the text is read as an expression again.
std::string FormText(const TruthTable& table, FormKind kind) {
    CubeList cubes = FormCubes(table, kind);
    StringSink sink;
    EXPECT_TRUE(WriteForm(cubes, kind, table.ColumnsOf(), sink));
    return sink.text;
}

// The text is a private copy because the question is answered inside its buffer. A refused
// question is reported with the typed text, but the summary is still written out, so the caller's
// comparison runs too.
std::string SummaryOf(std::string text, RowOrder order = {}) {
    RecordingShell shell;
    Summary summary;
    EXPECT_EQ(SummariseExpression(text.data(), shell, summary, order), AnswerOutcome::Answered) << text;
    return SummaryText(summary);
}

TEST(TruthTable, EveryRowIsWhatTheEvaluatorGives) {
    // The sizes sit on both sides of 6 columns, where 64 rows fill one word exactly: 3 columns use
    // 8 bits of a word, and 7 columns need two words.
    for (int n : {0, 1, 3, 6, 7, 9, 12}) {
        // The generator is asked for at least one variable even when n is 0. That case uses a
        // fixed text of constants instead, whose table has a single row.
        ExpressionGenerator generator(static_cast<std::uint32_t>(n + 11), std::max(n, 1));
        for (int i = 0; i < 40; ++i) {
            std::string text = n == 0 ? "T&!F|(F)" : generator.Valid(4);
            RecordingShell shell;
            Columns columns;
            if (PrepareQuestion(text.data(), shell, columns) != AnswerOutcome::Answered) continue;
            const TruthTable table = TableOfNormalised(text.data(), columns);
            for (std::uint32_t a = 0; a < table.Rows(); ++a) {
                ASSERT_EQ(table.At(a), Faithful(text, columns, a)) << text << " row " << a;
            }
            // Bits past the last row must be zero, since other tests compare tables with memcmp
            // over whole words and a stray bit would make equal tables differ.
            for (std::uint64_t w = 0; w < table.Words(); ++w) ASSERT_EQ(table.Data()[w] & ~table.RowMask(), 0u);
        }
    }
}

TEST(TruthTable, ThreadsSplitTheRowsWithoutChangingThem) {
    ExpressionGenerator generator(5, 20);
    std::mt19937 random(3);
    for (int i = 0; i < 4; ++i) {
        // The added clause names twenty letters, so the table has at least 2^20 = 1,048,576 rows,
        // or 16,384 words, whatever the generated part uses. Seven threads cannot share that
        // number of words evenly, so the parts differ in size.
        std::string text = generator.Valid(6) + " | A&B&C&D&E&G&H&I&J&K&L&M&N&O&P&Q&R&S&U&V";
        RecordingShell shell;
        Columns columns;
        ASSERT_EQ(PrepareQuestion(text.data(), shell, columns), AnswerOutcome::Answered);
        const TruthTable one = TableOfNormalised(text.data(), columns, 1);
        const TruthTable many = TableOfNormalised(text.data(), columns, 7);
        ASSERT_EQ(std::memcmp(one.Data(), many.Data(), one.Words() * 8), 0) << text;
        // The single-thread and seven-thread tables could agree and both be wrong, so random rows
        // are also put to the evaluator. Doing that for all million rows would take too long.
        for (int probe = 0; probe < 300; ++probe) {
            const std::uint32_t a = static_cast<std::uint32_t>(random() % one.Rows());
            ASSERT_EQ(many.At(a), Faithful(text, columns, a)) << text << " row " << a;
        }
    }
}

// Texts over n columns that the filler and the counter take apart in every
// way: generated ones, ones made sparse, dense or constant by a clause, ones
// with repeated parts (the same code met again, or its negation), a chain of
// every operator that comes back to its first columns, and each column alone.
std::vector<std::string> ExpansionTexts(int n, std::uint32_t seed) {
    ExpressionGenerator generator(seed, std::max(n, 1));
    std::vector<std::string> texts;
    for (int i = 0; i < 6; ++i) texts.push_back(generator.Valid(5));
    // Constants only, and the return has to come before the code below, which takes Letters[n - 1]
    // and a remainder by n.
    if (n == 0) return {"T", "F", "T&!F|(F)"};
    std::string all, some, chain;
    for (int k = 0; k < n; ++k) {
        // For n = 7, all becomes A&B&C&D&E&G&H, true in one row, and some takes every third
        // letter: A|D|H.
        all += std::string(k ? "&" : "") + Letters[k];
        if (k % 3 == 0) some += std::string(some.empty() ? "" : "|") + Letters[k];
    }
    // Runs seven operands past n, so the first columns come back after the last one. For n = 5 it
    // is A|B^C>D=E&A|B^C>D=E&A|B.
    for (int k = 0; k < n + 7; ++k) chain += (k ? std::string(1, "&|^>="[k % 5]) : "") + Letters[k % n];
    const std::string x = generator.Valid(4), y = generator.Valid(4);
    // The clauses push the tables to extremes: with "&" and all at most one row is true, and the
    // negated clause has one false row. "(x)&!(x)" is false everywhere, and so is the text that
    // sets an exclusive or equal to the negation of its swapped copy.
    texts.insert(texts.end(), {
        "(" + x + ")&" + all, "(" + x + ")|" + all, "!(" + all + ")", "(" + x + ")&!(" + x + ")",
        "(" + x + ")=(" + y + ")^(" + x + ")", "((" + x + ")^(" + y + "))=!((" + y + ")^(" + x + "))",
        "(" + some + ")>(" + x + ")", std::string(1, Letters[n - 1]), std::string("!") + Letters[0], chain,
    });
    return texts;
}

// A normalised text together with the columns found in it. Both are needed to compile or tabulate
// it, because the column order decides which bit of a row belongs to which letter.
struct Prepared {
    std::string text;
    Columns columns;
};

// Returns the buffer PrepareQuestion has rewritten, not the text as typed. Tests keep the typed
// text separately for their failure messages.
Prepared Prepare(std::string text) {
    RecordingShell shell;
    Columns columns;
    EXPECT_EQ(PrepareQuestion(text.data(), shell, columns), AnswerOutcome::Answered) << text;
    return {text, columns};
}

// Checks the table filler against the plain run of the compiled code, word by word, so any
// shortcut the filler takes has to give the same 64 rows.
TEST(TruthTable, EveryWordIsWhatTheCompiledCodeGives) {
    for (int n : {7, 9, 11, 14, 17}) {
        for (const std::string& typed : ExpansionTexts(n, static_cast<std::uint32_t>(n))) {
            const Prepared p = Prepare(typed);
            CompiledExpression code = CompileNormalised(p.text.c_str(), p.columns);
            // Five threads are more than some tables have words: the text that is one column alone
            // has a single word, so some threads can have nothing to do.
            for (unsigned threads : {1u, 5u}) {
                const TruthTable table = TableOfNormalised(p.text.c_str(), p.columns, threads);
                for (std::uint64_t w = 0; w < table.Words(); ++w) {
                    // Run gives a full word even when the expression has fewer than 64 rows, so
                    // its result is masked before it is compared with the table's zero-filled
                    // word.
                    ASSERT_EQ(table.Data()[w], code.Run(w) & table.RowMask()) << typed << " word " << w;
                }
            }
        }
    }
}

TEST(CodeRewriter, MergesCopiesWhenItMakesACode) {
    const struct {
        std::string text;
        std::size_t instructions;
    } cases[] = {
        {"(a&b) | (b&a)", 1},          // the two orders are one And, and x | x is x
        {"(a>b) & (b>a)", 3},          // implication does not commute: both stay
        {"!a&b | b&!a", 1},            // both become one AndNot
        {"(!a&b) ^ (!b&a)", 3},        // AndNot does not commute either
        {"(a^b) = (b^a)", 0},          // x = x: true
        {"(a|b)&c | (b|a)&c", 2},      // merged operands make the users copies too
    };
    for (const auto& c : cases) {
        const Prepared p = Prepare(c.text);
        // The count is taken after rewriting, so it shows how many distinct instructions are left.
        // An expression decided outright leaves none.
        const Code code = CodeRewriter(p.columns.count).Of(CompileNormalised(p.text.c_str(), p.columns));
        EXPECT_EQ(code.code.size(), c.instructions) << c.text;
    }
    // An expression against its double negation is decided before any row.
    std::string text = "(!A&D)";
    // Joins 59 more terms to the first with operators taken in turn; i = 1 adds "^(!B&L)". The two
    // letters of a term never coincide, because 7i+3 and i differ by an odd number and the
    // remainder by 20 keeps that difference odd.
    for (int i = 1; i < 60; ++i) {
        text += "|^&>"[i % 4] + std::string("(!") + Letters[i % 20] + "&" + Letters[(7 * i + 3) % 20] + ")";
    }
    const Prepared p = Prepare(text), doubled = Prepare("!!(" + text + ")");
    // One rewriter handles both sides, and both are compiled over p.columns, so equal parts of the
    // two expressions can be recognised as the same.
    CodeRewriter rewriter(p.columns.count);
    const Code left = rewriter.Of(CompileNormalised(p.text.c_str(), p.columns));
    const Code right = rewriter.Of(CompileNormalised(doubled.text.c_str(), p.columns));
    // Makes sure the left side is still large after merging; otherwise the constant below could
    // come from an expression that had collapsed by itself.
    ASSERT_GT(left.code.size(), 40u);
    // The exclusive or is true exactly where the sides differ. Reducing it to constant false
    // therefore proves them equal without running a row.
    const Code difference = rewriter.Combine(Op::Xor, left, right);
    EXPECT_TRUE(difference.Constant() && difference.result == 0) << difference.code.size() << " instructions";
}

// Compares the counter, which works from the rewritten code, with a full table of the same text.
// The sizes run from no columns to 20 and include both sides of one 64-row word.
TEST(RowCounter, CountsAndFirstRowsAreTheTables) {
    for (int n : {0, 1, 5, 6, 7, 10, 12, 16, 17, 19, 20}) {
        for (const std::string& typed : ExpansionTexts(n, static_cast<std::uint32_t>(n + 40))) {
            const Prepared p = Prepare(typed);
            const TruthTable table = TableOfNormalised(p.text.c_str(), p.columns);
            RowCounter counter(CodeRewriter(p.columns.count).Of(CompileNormalised(p.text.c_str(), p.columns)),
                               p.columns.count);
            for (unsigned threads : {1u, 7u}) ASSERT_EQ(counter.TrueRows(threads), table.CountTrue()) << typed;
            if (n > 16) continue;  // the first rows by brute force take long enough below
            for (ColumnOrder columns : {ColumnOrder::FirstFastest, ColumnOrder::FirstSlowest}) {
                for (bool trueFirst : {false, true}) {
                    const RowOrder order{columns, trueFirst};
                    for (bool value : {false, true}) {
                        // Stays empty when no row has the value, as for the false rows of a
                        // tautology, and FirstRow must then return an empty optional too.
                        std::optional<std::uint32_t> expected;
                        for (std::uint32_t row = 0; row < table.Rows() && !expected; ++row) {
                            // row is a position in the chosen order and a is the assignment shown
                            // there. With three columns, row 1 is assignment 1 (A true) when the
                            // first column changes fastest, and assignment 4 (C true) when it
                            // changes slowest.
                            const std::uint32_t a = AssignmentOfRow(order, p.columns.count, row);
                            if (table.At(a) == value) expected = a;
                        }
                        ASSERT_EQ(counter.FirstRow(order, value), expected)
                            << typed << ", order " << int(columns) << trueFirst << ", value " << value;
                    }
                }
            }
        }
    }
}

// One expression is asked in three orders: the counts stay the same and only the first rows move.
// "a implies b implies c" reads as (a>b)>c, which is false with all variables false and true once
// A alone is true. Variables are listed in order of appearance, and a line for a first row is left
// out when there is no such row.
TEST(Summary, CountsAndFirstRows) {
    const struct {
        std::string text;
        RowOrder order;
        std::string summary;
    } cases[] = {
        {"a implies b implies c", {},
         "variables: A B C\nrows: 8\ntrue: 5\nfalse: 3\nkind: contingent\n"
         "first true: A=T B=F C=F\nfirst false: A=F B=F C=F\n"},
        {"a implies b implies c", {ColumnOrder::FirstSlowest, false},
         "variables: A B C\nrows: 8\ntrue: 5\nfalse: 3\nkind: contingent\n"
         "first true: A=F B=F C=T\nfirst false: A=F B=F C=F\n"},
        {"a implies b implies c", {ColumnOrder::FirstFastest, true},
         "variables: A B C\nrows: 8\ntrue: 5\nfalse: 3\nkind: contingent\n"
         "first true: A=T B=T C=T\nfirst false: A=T B=T C=F\n"},
        {"a | !a", {}, "variables: A\nrows: 2\ntrue: 2\nfalse: 0\nkind: tautology\nfirst true: A=F\n"},
        {"b & !b & a", {}, "variables: B A\nrows: 4\ntrue: 0\nfalse: 4\nkind: contradiction\nfirst false: B=F A=F\n"},
        {"T & F", {}, "variables:\nrows: 1\ntrue: 0\nfalse: 1\nkind: contradiction\nfirst false:\n"},
        {"!F", {}, "variables:\nrows: 1\ntrue: 1\nfalse: 0\nkind: tautology\nfirst true:\n"},
        {"[ xor a", {}, "variables: [ A\nrows: 4\ntrue: 2\nfalse: 2\nkind: contingent\nfirst true: [=T A=F\nfirst false: [=F A=F\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(SummaryOf(c.text, c.order), c.summary) << c.text;

    // 25 variables: one true row, the last of the window's order.
    std::string all;
    for (const char* letter = Letters; *letter; ++letter) all += (all.empty() ? "" : "&") + std::string(1, *letter);
    // A conjunction of 25 variables has 2^25 = 33,554,432 rows and is true only when all are true,
    // so the search for the first true row must reach the very end.
    EXPECT_NE(SummaryOf(all).find("rows: 33554432\ntrue: 1\nfalse: 33554431\nkind: contingent\n"
                                  "first true: A=T B=T C=T D=T E=T G=T H=T I=T J=T K=T L=T M=T N=T O=T "
                                  "P=T Q=T R=T S=T U=T V=T W=T X=T Y=T Z=T [=T\n"),
              std::string::npos);
}

// The same broken text goes to each of the three questions. Each must reject it with one identical
// warning, so the message does not depend on what was asked.
TEST(Questions, RejectTextsWithTheTablesMessages) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"a&", Message::NoRightOperand},
        {"a%b", "Invalid character: %"},
        {"(a", Message::BracketNotClosed},
        {"a b", Message::OperandsNotSeparated},
        {"!", Message::NotWithoutOperand},  // no variables, but a question evaluates it
        {"", Message::BracketEmpty},
        {"not not a", Message::NotWithoutOperand},
    };
    for (const auto& c : cases) {
        RecordingShell summaryShell;
        std::string text = c.text;
        Summary summary;
        EXPECT_EQ(SummariseExpression(text.data(), summaryShell, summary), AnswerOutcome::Rejected) << c.text;
        ASSERT_EQ(summaryShell.warnings.size(), 1u) << c.text;
        EXPECT_EQ(summaryShell.warnings[0].text, c.message) << c.text;

        RecordingShell formShell;
        StringSink sink;
        // The text is set again because the summary has already worked on this buffer.
        text = c.text;
        EXPECT_EQ(WriteFormOfExpression(text.data(), FormKind::SumOfProducts, formShell, sink),
                  AnswerOutcome::Rejected);
        EXPECT_EQ(formShell.warnings, summaryShell.warnings) << c.text;
        // A rejected question must write nothing, not even the start of a form.
        EXPECT_EQ(sink.text, "") << c.text;

        for (bool second : {false, true}) {
            RecordingShell shell;
            std::string bad = c.text;
            std::string good = "a | b";
            Equivalence result;
            // side starts at the wrong answer, so the check below passes only if the call really
            // sets it.
            Side side = second ? Side::Expression : Side::Other;
            EXPECT_EQ(CompareExpressions(second ? good.data() : bad.data(), second ? bad.data() : good.data(),
                                         shell, result, side),
                      AnswerOutcome::Rejected);
            EXPECT_EQ(side, second ? Side::Other : Side::Expression) << c.text;
            EXPECT_EQ(shell.warnings, summaryShell.warnings) << c.text;
        }
    }
    // Both broken: the expression is the one reported.
    RecordingShell shell;
    // The two texts break in different ways, so the message as well as the side shows which one
    // was reported.
    std::string expression = "(a", other = "a%";
    Equivalence result;
    Side side = Side::Other;
    EXPECT_EQ(CompareExpressions(expression.data(), other.data(), shell, result, side), AnswerOutcome::Rejected);
    EXPECT_EQ(side, Side::Expression);
    ASSERT_EQ(shell.warnings.size(), 1u);
    EXPECT_EQ(shell.warnings[0].text, Message::BracketNotClosed);
}

// Columns are those of the expression in its own order, followed by the ones only the other side
// names. The row given is the first difference in the chosen order: for "a" against "b", all false
// agrees, and the next row is A=T B=F when the first column changes fastest but A=F B=T when it
// changes slowest.
TEST(Equivalence, OverTheUnionInTheTablesOrder) {
    const struct {
        std::string expression;
        std::string other;
        RowOrder order;
        std::string answer;
    } cases[] = {
        {"a implies b", "!a | b", {}, "equivalent\n"},
        {"a & (b | c)", "a&b | a&c", {}, "equivalent\n"},
        {"a | !a", "T", {}, "equivalent\n"},
        {"T", "b | !b", {}, "equivalent\n"},
        {"a > b", "b", {}, "not equivalent\nA=F B=F: T against F\n"},
        {"a > b", "b", {ColumnOrder::FirstFastest, true}, "not equivalent\nA=F B=F: T against F\n"},
        {"a", "b", {}, "not equivalent\nA=T B=F: T against F\n"},
        {"a", "b", {ColumnOrder::FirstSlowest, false}, "not equivalent\nA=F B=T: F against T\n"},
        {"a", "b", {ColumnOrder::FirstFastest, true}, "not equivalent\nA=F B=T: F against T\n"},
        {"a", "b", {ColumnOrder::FirstSlowest, true}, "not equivalent\nA=T B=F: T against F\n"},
        {"b", "a", {}, "not equivalent\nB=T A=F: T against F\n"},           // B first: the expression's
        {"a", "a & c | a & !c | b & !b & d", {}, "equivalent\n"},            // C and D only in the other
        {"a", "a & c", {}, "not equivalent\nA=T C=F: T against F\n"},
        {"a", "a & c", {ColumnOrder::FirstSlowest, false}, "not equivalent\nA=T C=F: T against F\n"},
        {"T", "F", {}, "not equivalent\nT against F\n"},
        {"a ^ b ^ c", "a = b = c", {}, "equivalent\n"},
        {"a ^ b ^ c", "a = b = !c", {}, "not equivalent\nA=F B=F C=F: F against T\n"},
        {"a > b", "b > a", {}, "not equivalent\nA=T B=F: F against T\n"},  // near copies, not copies
        {"!a & b", "!b & a", {}, "not equivalent\nA=T B=F: F against T\n"},
        {"(a | b) & c", "c & (b | a)", {}, "equivalent\n"},
    };
    for (const auto& c : cases) {
        RecordingShell shell;
        std::string expression = c.expression, other = c.other;
        Equivalence result;
        Side side;
        ASSERT_EQ(CompareExpressions(expression.data(), other.data(), shell, result, side, c.order),
                  AnswerOutcome::Answered)
            << c.expression;
        EXPECT_EQ(EquivalenceText(result), c.answer) << c.expression << " against " << c.other;
        EXPECT_TRUE(shell.warnings.empty());
    }
}

// A product of sums comes from cubes of the false rows with each literal turned round. For "a ^ b"
// the false rows are !A&!B and A&B, which give (A|B) & (!A|!B). A sum of one literal is written
// without brackets.
TEST(MinimalForms, TextsOfSmallFunctions) {
    const struct {
        std::string text;
        std::string sop;
        std::string pos;
    } cases[] = {
        {"a implies b implies c", "A&!B | C\n", "(A|C) & (!B|C)\n"},
        {"a and b", "A&B\n", "A & B\n"},
        {"a or b", "A | B\n", "(A|B)\n"},
        {"a & !a", "F\n", "F\n"},
        {"a | !a", "T\n", "T\n"},
        {"T", "T\n", "T\n"},
        {"F | F", "F\n", "F\n"},
        {"a&b | a&!b | c & !c", "A\n", "A\n"},   // C vanishes
        {"a ^ b", "A&!B | !A&B\n", "(A|B) & (!A|!B)\n"},
        {"!(a | b)", "!A&!B\n", "!A & !B\n"},
        {"[ = a", "[&A | ![&!A\n", "([|!A) & (![|A)\n"},
    };
    for (const auto& c : cases) {
        const TruthTable table = TableOf(c.text);
        EXPECT_EQ(FormText(table, FormKind::SumOfProducts), c.sop) << c.text;
        EXPECT_EQ(FormText(table, FormKind::ProductOfSums), c.pos) << c.text;
    }
}

// Feeds a form back through the core: it must give the same table.
void ExpectRoundTrip(const TruthTable& table, FormKind kind, const std::string& what) {
    std::string text = FormText(table, kind);
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(text.back(), '\n');
    // The newline ends the written line and is no part of the expression.
    text.pop_back();
    const TruthTable again = TableOf(text, &table.ColumnsOf());
    // An ASSERT in a helper leaves only the helper, so the calling test goes on with its other
    // tables after a failure here.
    ASSERT_EQ(std::memcmp(again.Data(), table.Data(), table.Words() * 8), 0) << what << ": " << text;
}

TEST(MinimalForms, GiveTheSameTableBackAtEverySize) {
    std::mt19937 random(11);
    // The exact search of a dense function of 9 or 10 columns can take
    // minutes: those sizes at half density only, ten in the next test.
    for (std::size_t n : {1, 2, 3, 4, 6, 8, 9, 11}) {
        for (unsigned percent : {2u, 50u, 90u}) {
            if (n == 9 && percent != 50) continue;
            const TruthTable table = RandomTable(n, random, percent);
            for (FormKind kind : {FormKind::SumOfProducts, FormKind::ProductOfSums}) {
                ExpectRoundTrip(table, kind, std::to_string(n) + " random, " + std::to_string(percent) + "%");
            }
        }
    }
    for (int n : {5, 12, 16}) {
        ExpressionGenerator generator(static_cast<std::uint32_t>(n), n);
        for (int i = 0; i < 6; ++i) {
            std::string text = generator.Valid(3);
            RecordingShell shell;
            Columns columns;
            if (PrepareQuestion(text.data(), shell, columns) != AnswerOutcome::Answered) continue;
            const TruthTable table = TableOfNormalised(text.data(), columns);
            for (FormKind kind : {FormKind::SumOfProducts, FormKind::ProductOfSums}) ExpectRoundTrip(table, kind, text);
        }
    }
}

// The rows of a cube, each given to visit.
template <class Visit>
void ForEachRow(const Cube& cube, std::size_t n, Visit visit) {
    // Bits of the columns the cube does not mention. Each subset of them joined to the fixed value
    // is one row, so the cube holds 2^(free columns) rows.
    const std::uint32_t free = ((std::uint32_t{1} << n) - 1) & ~cube.mask;
    std::uint32_t subset = 0;
    do {
        visit(cube.value | subset);
        // Steps to the next larger subset of free and wraps to 0 after the last. With three
        // columns and the cube B, free is 101 and the subsets run 0, 1, 4, 5, visiting rows 2, 3,
        // 6, 7. The test comes at the end because 0 is both the first subset and the stop sign, so
        // a cube with no free column still visits its one row.
        subset = (subset - free) & free;
    } while (subset != 0);
}

// Every cube an implicant of the rows of value, the cover complete, no
// literal of any cube droppable, no cube droppable.
void ExpectPrimeAndIrredundant(const TruthTable& table, const CubeList& cubes, bool value) {
    const std::size_t n = table.Variables();
    std::vector<std::uint8_t> covers(table.Rows(), 0);
    for (const Cube& cube : cubes) {
        ForEachRow(cube, n, [&](std::uint32_t a) {
            // This ASSERT leaves the lambda for one row only; the remaining rows of the cube are
            // still visited.
            ASSERT_EQ(table.At(a), value) << "a cube holds a row of the other value";
            // Only none, one or more matters, so the count stops at 2. Left to grow, a byte would
            // wrap to 0 after 255 and make a covered row look bare.
            covers[a] = static_cast<std::uint8_t>(std::min(covers[a] + 1, 2));
        });
    }
    for (std::uint32_t a = 0; a < table.Rows(); ++a) ASSERT_EQ(covers[a] > 0, table.At(a) == value) << a;
    for (const Cube& cube : cubes) {
        bool alone = false;
        // A cube is needed if at least one of its rows is held by no other cube. If every row has
        // a count of 2, the cube could go and the cover would stay complete.
        ForEachRow(cube, n, [&](std::uint32_t a) { alone = alone || covers[a] == 1; });
        EXPECT_TRUE(alone) << "a redundant cube";
        for (std::uint32_t bits = cube.mask; bits; bits &= bits - 1) {
            // Picks out the lowest set bit, so each literal is tried in turn: from 110 it takes
            // 010, and the loop step then leaves 100.
            const std::uint32_t bit = bits & (0u - bits);
            bool widens = false;  // the other half of the cube without the literal
            // Dropping a literal adds the mirror half of the cube, and the first half is already
            // checked above. For the cube A&B, dropping B adds A&!B, so B is needed only if a row
            // there has the other value.
            ForEachRow({cube.mask, cube.value ^ bit}, n, [&](std::uint32_t a) { widens = widens || table.At(a) != value; });
            EXPECT_TRUE(widens) << "a literal can be dropped";
        }
    }
}

TEST(MinimalForms, AboveTenColumnsEveryTermIsPrimeAndNoneRedundant) {
    std::mt19937 random(13);
    for (std::size_t n : {11, 12, 14, 16}) {
        for (unsigned percent : {5u, 50u, 95u}) {
            const TruthTable table = RandomTable(n, random, percent);
            for (bool value : {true, false}) ExpectPrimeAndIrredundant(table, IrredundantPrimeCover(table, value), value);
        }
    }
    for (int n : {11, 15, 22}) {
        ExpressionGenerator generator(static_cast<std::uint32_t>(n * 3), n);
        for (int i = 0; i < 4; ++i) {
            std::string text = generator.Valid(4);
            RecordingShell shell;
            Columns columns;
            // The generator may use fewer letters than it is offered, so a text with ten columns
            // or fewer is passed over as outside this test.
            if (PrepareQuestion(text.data(), shell, columns) != AnswerOutcome::Answered || columns.count <= 10) continue;
            const TruthTable table = TableOfNormalised(text.data(), columns);
            for (FormKind kind : {FormKind::SumOfProducts, FormKind::ProductOfSums}) {
                // A sum of products covers the true rows and a product of sums the false ones,
                // hence the value that goes with each kind.
                ExpectPrimeAndIrredundant(table, FormCubes(table, kind), kind == FormKind::SumOfProducts);
            }
        }
    }
}

// Being prime and irredundant does not make a cover the smallest, but every smallest one must be
// both. This can be checked at sizes where exhaustive search is out of reach.
TEST(MinimalForms, ExactCoversArePrimeAndIrredundantToo) {
    std::mt19937 random(17);
    for (std::size_t n : {5, 8, 10}) {
        const TruthTable table = RandomTable(n, random);
        for (FormKind kind : {FormKind::SumOfProducts, FormKind::ProductOfSums}) {
            ExpectPrimeAndIrredundant(table, FormCubes(table, kind), kind == FormKind::SumOfProducts);
            ExpectRoundTrip(table, kind, std::to_string(n) + " random");
        }
    }
}

// The default comparison goes through the members in the order declared, so fewer cubes win before
// literals are looked at: {2, 9} is less than {3, 1}. Swapping the members would change what the
// minimum means. The same default also supplies the equality the tests use.
struct Size {
    int cubes;
    int literals;
    auto operator<=>(const Size&) const = default;
};

Size SizeOf(const CubeList& cubes) {
    Size size{static_cast<int>(cubes.Size()), 0};
    for (const Cube& cube : cubes) size.literals += cube.Literals();
    return size;
}

// The least cover of the rows of value by any implicants, not only primes:
// over every set of those rows, the best cover of its lowest row and the rest.
Size ExhaustiveMinimum(const TruthTable& table, bool value) {
    const std::size_t n = table.Variables();
    // Each implicant's rows fit in 32 bits, and the table below has an entry for every set of
    // rows: 65,536 for four columns. One more column would need 2^32 entries.
    std::vector<std::pair<std::uint32_t, int>> implicants;  // rows as a bit set, literals
    std::uint32_t cubes = 1;
    // Each column is negated, plain or absent in a cube, so there are 3^n cubes: 27 for three
    // columns and 81 for four.
    for (std::size_t k = 0; k < n; ++k) cubes *= 3;
    for (std::uint32_t t = 0; t < cubes; ++t) {
        Cube cube;
        // Reads t in base 3, one digit per column: 0 is a negated literal, 1 a plain one and 2 an
        // absent column. For two columns, t = 5 has the digits 2 then 1, which is the cube B.
        for (std::uint32_t rest = t, k = 0; k < n; ++k, rest /= 3) {
            if (rest % 3 == 2) continue;
            cube.mask |= 1u << k;
            if (rest % 3 == 1) cube.value |= 1u << k;
        }
        std::uint32_t rows = 0;
        bool implicant = true;
        ForEachRow(cube, n, [&](std::uint32_t a) {
            implicant = implicant && table.At(a) == value;
            rows |= 1u << a;
        });
        if (implicant) implicants.push_back({rows, cube.Literals()});
    }
    std::uint32_t wanted = 0;
    for (std::uint32_t a = 0; a < table.Rows(); ++a) wanted |= table.At(a) == value ? 1u << a : 0;
    // The first number stands for "no cover yet" and is far above any real count. Adding cubes to
    // it cannot overflow or make it look like a good answer.
    std::vector<Size> best(std::size_t{1} << table.Rows(), Size{1 << 20, 0});
    best[0] = {0, 0};
    // Going upwards works because taking a cube's rows out of a set always gives a smaller number,
    // whose best cover is already known.
    for (std::uint32_t set = 1; set < best.size(); ++set) {
        if ((set & wanted) != set) continue;
        // Some cube of any cover must hold the lowest row, so trying only cubes that hold it
        // misses nothing and avoids counting the same cover in many orders.
        const std::uint32_t lowest = set & (0u - set);
        for (const auto& [rows, literals] : implicants) {
            if (!(rows & lowest)) continue;
            const Size rest = best[set & ~rows];
            best[set] = std::min(best[set], Size{rest.cubes + 1, rest.literals + literals});
        }
    }
    return best[wanted];
}

TEST(MinimalForms, AreMinimalOnEveryFunctionOfThreeAndRandomOnesOfFour) {
    // Three columns have 8 rows and so 2^8 = 256 functions; bit a of the number is the value in
    // row a. Function 8 is true only in row 3, where A and B are true and C is false.
    for (std::uint32_t function = 0; function < 256; ++function) {
        TruthTable table(FirstColumns(3));
        for (std::uint32_t a = 0; a < 8; ++a) table.Set(a, (function >> a) & 1);
        for (bool value : {true, false}) {
            const FormKind kind = value ? FormKind::SumOfProducts : FormKind::ProductOfSums;
            // Sizes are compared and not the cubes themselves, since several different covers can
            // be equally small.
            EXPECT_EQ(SizeOf(FormCubes(table, kind)), ExhaustiveMinimum(table, value)) << function;
        }
    }
    std::mt19937 random(19);
    for (int i = 0; i < 40; ++i) {
        // The density goes through 20, 35, 50, 65 and 80 percent, so both sparse and dense tables
        // are met for each value.
        const TruthTable table = RandomTable(4, random, 20 + 15 * (i % 5));
        for (bool value : {true, false}) {
            const FormKind kind = value ? FormKind::SumOfProducts : FormKind::ProductOfSums;
            EXPECT_EQ(SizeOf(FormCubes(table, kind)), ExhaustiveMinimum(table, value)) << i;
        }
    }
}

// The best cover by trying every set of columns: fewest, then least cost.
Size ExhaustiveCover(const CoverMatrix& matrix) {
    std::vector<std::uint32_t> rows;  // each column's rows as a bit set
    for (const auto& column : matrix.columnRows) {
        std::uint32_t bits = 0;
        for (std::uint32_t r : column) bits |= 1u << r;
        rows.push_back(bits);
    }
    // One bit for each row, which needs fewer than 32 rows. The loop below doubles with every
    // column, and 16 columns already mean 65,536 sets.
    const std::uint32_t all = (1u << matrix.rows) - 1;
    Size best{1 << 20, 0};
    for (std::uint32_t set = 0; set < (1u << rows.size()); ++set) {
        std::uint32_t covered = 0;
        Size size{0, 0};
        for (std::size_t c = 0; c < rows.size(); ++c) {
            if (!((set >> c) & 1)) continue;
            covered |= rows[c];
            size.cubes += 1;
            // The column's cost goes where literals stand in a form, so Size compares the number
            // of columns first and the cost second.
            size.literals += static_cast<int>(matrix.cost[c]);
        }
        if (covered == all) best = std::min(best, size);
    }
    return best;
}

// Random matrices with cyclic cores, so that the search branches and
// bounds rather than reducing to nothing, and costs that make fewer
// columns cost more than many: the cover must still have the fewest.
TEST(ExactCover, HasTheFewestColumnsThenTheLeastCostOnRandomMatrices) {
    const struct {
        std::uint32_t rows;
        std::uint32_t columns;
        unsigned percent;  // chance that a column holds a row
        std::uint32_t lowCost, highCost;
    } cases[] = {
        {8, 12, 25, 1, 1},  {10, 14, 25, 7, 9}, {12, 16, 20, 1, 9},
        {12, 16, 35, 1, 30}, {16, 16, 15, 2, 5}, {6, 15, 50, 1, 20},
    };
    std::mt19937 random(23);
    for (const auto& c : cases) {
        for (int i = 0; i < 40; ++i) {
            CoverMatrix matrix;
            matrix.rows = c.rows;
            std::vector<std::uint8_t> held(c.rows, 0);
            for (std::uint32_t k = 0; k < c.columns; ++k) {
                std::vector<std::uint32_t> rows;
                for (std::uint32_t r = 0; r < c.rows; ++r) {
                    if (random() % 100 < c.percent) rows.push_back(r);
                }
                // A row no column holds joins the last column.
                if (k + 1 == c.columns) {
                    // Marks the last column's own rows first, so that the next loop adds only rows
                    // nobody holds and none twice. Without this step a matrix could have no cover
                    // at all.
                    for (std::uint32_t r : rows) held[r] = 1;
                    for (std::uint32_t r = 0; r < c.rows; ++r) {
                        if (!held[r]) rows.push_back(r);
                    }
                    // The added rows come after the drawn ones, so sorting brings the column back
                    // to ascending order like the others.
                    std::sort(rows.begin(), rows.end());
                }
                // Gives an empty column one random row, so every column in the matrix can cover
                // something.
                if (rows.empty()) rows.push_back(random() % c.rows);
                for (std::uint32_t r : rows) held[r] = 1;
                matrix.columnRows.push_back(rows);
                // Both ends are included: costs 7 to 9 take a remainder by 3 and add it to 7.
                matrix.cost.push_back(c.lowCost + random() % (c.highCost - c.lowCost + 1));
            }
            const std::vector<std::uint32_t> cover = MinimumCover(matrix);
            ASSERT_TRUE(std::is_sorted(cover.begin(), cover.end()));
            // Looking at neighbours finds every duplicate only because the cover has just been
            // shown to be sorted. A duplicate would also count its cost twice.
            ASSERT_EQ(std::adjacent_find(cover.begin(), cover.end()), cover.end());
            Size size{static_cast<int>(cover.size()), 0};
            std::vector<std::uint8_t> covered(c.rows, 0);
            for (std::uint32_t column : cover) {
                // Must come before the column is used as an index below.
                ASSERT_LT(column, c.columns);
                size.literals += static_cast<int>(matrix.cost[column]);
                for (std::uint32_t r : matrix.columnRows[column]) covered[r] = 1;
            }
            EXPECT_EQ(std::count(covered.begin(), covered.end(), 0), 0) << c.rows << "x" << c.columns << " " << i;
            EXPECT_EQ(size, ExhaustiveCover(matrix)) << c.rows << "x" << c.columns << " " << i;
        }
    }
}

// Refuses the request numbered refuseAt, counting from 0, and every one after.
std::atomic<int> requests{0};
// Has to be set before Refusing is installed: at -1 even request 0 would be refused.
int refuseAt = -1;
// The count is compared before it goes up, so with refuseAt = 2 requests 0 and 1 get memory and
// request 2 gets null. The count never goes back by itself, so refusal lasts until it is reset.
void* Refusing(std::size_t bytes) {
    return requests++ >= refuseAt ? nullptr : std::malloc(bytes);
}

TEST(Questions, ARefusedBlockAnywhereGivesTheMemoryMessage) {
    const struct {
        const char* question;
        std::string text;
        std::string answer;
    } cases[] = {
        {"summary", "a implies b implies c & d & e & g & h & i", ""},
        {"equivalence", "a > b > c & d & e & g & h & i", ""},
        {"sop", "a implies b implies c & d & e & g & h & i", ""},
        {"pos", "a ^ b ^ c ^ d ^ e ^ g ^ h ^ i ^ j ^ k ^ l ^ m", ""},
    };
    for (const auto& c : cases) {
        // Answers one question on a fresh copy of the text, because each call works inside its
        // buffer and the loop below asks again and again.
        auto ask = [&](RecordingShell& shell, std::string& out) {
            std::string text = c.text;
            const std::string question = c.question;
            if (question == "summary") {
                Summary summary;
                const AnswerOutcome outcome = SummariseExpression(text.data(), shell, summary);
                out = outcome == AnswerOutcome::Answered ? SummaryText(summary) : "";
                return outcome;
            }
            if (question == "equivalence") {
                // The negation of the same expression differs from it in every row, so the answer
                // has a first difference to report.
                std::string other = "!(a > b > c & d & e & g & h & i)";
                Equivalence result;
                Side side;
                const AnswerOutcome outcome = CompareExpressions(text.data(), other.data(), shell, result, side);
                out = outcome == AnswerOutcome::Answered ? EquivalenceText(result) : "";
                return outcome;
            }
            StringSink sink;
            const AnswerOutcome outcome = WriteFormOfExpression(
                text.data(), question == "sop" ? FormKind::SumOfProducts : FormKind::ProductOfSums, shell, sink);
            // Taken whatever the outcome, so that a form cut short by a refusal would show up in
            // the check for empty output.
            out = sink.text;
            return outcome;
        };
        RecordingShell plain;
        std::string expected;
        // A run with the normal allocator gives the answer that the later runs are measured
        // against.
        ASSERT_EQ(ask(plain, expected), AnswerOutcome::Answered);
        bool refusedOnce = false;
        // Moves the refusal one request later each time. If a question makes 5 requests, refusing
        // from 0 to 4 can each fail it at a different point, and at 5 nothing is refused, so the
        // loop ends.
        for (refuseAt = 0;; ++refuseAt) {
            requests = 0;
            const AllocateFunction previous = SetAllocateFunction(Refusing);
            RecordingShell shell;
            std::string out;
            const AnswerOutcome outcome = ask(shell, out);
            // The old allocator comes back before any check, because a failed ASSERT leaves the
            // test at once and would otherwise leave Refusing in place for whatever runs next.
            SetAllocateFunction(previous);
            if (outcome == AnswerOutcome::Answered) {
                EXPECT_EQ(out, expected) << c.question << " refusing from request " << refuseAt;
                break;
            }
            refusedOnce = true;
            EXPECT_EQ(outcome, AnswerOutcome::NoMemory) << c.question << " refusing from request " << refuseAt;
            ASSERT_EQ(shell.warnings.size(), 1u) << c.question;
            EXPECT_EQ(shell.warnings[0].text, Message::NotEnoughMemory);
            EXPECT_EQ(out, "") << c.question;
        }
        // Shows that the question did ask for memory through the replaced function. Without that
        // the loop would end on its first pass with nothing tested.
        EXPECT_TRUE(refusedOnce) << c.question;
    }
}
}  // namespace
