// The equivalence over the union of the columns, in the table's order.

#include <gtest/gtest.h>

#include <string>

#include "analysis/equivalence.h"
#include "recording_shell.h"

namespace {
// Where the two sides differ, the answer names the first differing row in the requested order,
// with the expression's value before the other's.
TEST(Equivalence, OverTheUnionInTheTablesOrder) {
    const struct {
        std::string expression;
        std::string other;
        // Decides which differing row is named. a and b differ on two rows: counting up from all
        // false meets A=T B=F first if A changes fastest, and A=F B=T if it changes slowest. The
        // flag set to true starts from all true instead, which swaps the two answers.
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
        // The cases are const and the comparison takes mutable pointers, so it works on copies.
        std::string expression = c.expression, other = c.other;
        Equivalence result;
        Side side;
        // Stops the test at the first case without an answer, before result is turned into text.
        ASSERT_EQ(CompareExpressions(expression.data(), other.data(), shell, result, side, c.order),
                  AnswerOutcome::Answered)
            << c.expression;
        EXPECT_EQ(EquivalenceText(result), c.answer) << c.expression << " against " << c.other;
        // Every text in the table is well formed, so a warning would be an error even beside a
        // correct answer.
        EXPECT_TRUE(shell.warnings.empty());
    }
}
}  // namespace
