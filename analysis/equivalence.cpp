#include "analysis/equivalence.h"

#include <cstring>

#include "analysis/row_count.h"

namespace {
Columns Union(const Columns& first, const Columns& second) {
    Columns all = first;
    for (std::size_t k = 0; k < second.count; ++k) {
        if (!std::strchr(all.letters, second.letters[k])) {
            all.letters[all.count++] = second.letters[k];
            all.letters[all.count] = '\0';
        }
    }
    return all;
}
}  // namespace

AnswerOutcome CompareExpressions(char* expression, char* other, WarningSink& warnings,
                                 Equivalence& result, Side& rejected, RowOrder order) {
    rejected = Side::Expression;
    PreparedExpression mine(expression, warnings);
    if (mine.Checked() == Preparation::Rejected) return AnswerOutcome::Rejected;
    // The expression's own message comes before anything the other's text
    // gives, though both are checked before either is compiled over the two
    // texts' columns.
    HeldWarning held(warnings);
    PreparedExpression theirs(other, held);
    result.columns = Union(mine.OwnColumns(), theirs.OwnColumns());
    return Answering(warnings, [&] {
        if (AnswerOutcome outcome = PrepareQuestion(mine, warnings, &result.columns);
            outcome != AnswerOutcome::Answered) {
            return outcome;
        }
        rejected = Side::Other;
        held.ShowTo(warnings);
        if (AnswerOutcome outcome = PrepareQuestion(theirs, warnings, &result.columns);
            outcome != AnswerOutcome::Answered) {
            return outcome;
        }
        CodeRewriter rewriter(result.columns.count);
        const Code left = rewriter.Of(mine.Program());
        const Code right = rewriter.Of(theirs.Program());
        RowCounter difference(rewriter.Combine(Op::Xor, left, right), result.columns.count);
        // Counting first is what proves equivalence fastest: on every thread.
        result.firstDifference =
            difference.TrueRows() ? difference.FirstRow(order, true) : std::optional<std::uint32_t>();
        if (result.firstDifference) result.expressionValue = rewriter.ValueAt(left, *result.firstDifference);
        return AnswerOutcome::Answered;
    });
}

std::string EquivalenceText(const Equivalence& result) {
    if (!result.firstDifference) return "equivalent\n";
    const std::string where = AssignmentText(result.columns, *result.firstDifference);
    return "not equivalent\n" + where + (where.empty() ? "" : ": ") +
           OperandChar::Of(result.expressionValue) + " against " + OperandChar::Of(!result.expressionValue) +
           "\n";
}
