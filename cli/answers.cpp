#include "cli/answers.h"

#include <cstdio>

#include "analysis/equivalence.h"
#include "analysis/minimal_forms.h"
#include "analysis/summary.h"
#include "cli/terminal_output.h"

namespace {
constexpr int Success = 0;
constexpr int Rejected = 1;
constexpr int UsageError = 2;
constexpr std::size_t MaxExpressionLength = 1000;

int StatusOf(AnswerOutcome outcome) {
    switch (outcome) {
        case AnswerOutcome::Answered: return Success;
        case AnswerOutcome::Rejected: return Rejected;
        case AnswerOutcome::NoMemory: return NoMemoryStatus;
        default: return UsageError;  // the write's own message is out
    }
}

// Writes text to standard output; false (and a message) when it cannot.
bool Print(const std::string& text) {
    TableOutput out(std::nullopt);
    return out.Write(text) && out.Finish();
}

int Equivalent(std::string text, std::string other) {
    if (other.size() > MaxExpressionLength) {
        std::fputs("quorvane-cli: the expression given to --equivalent is longer than 1000 characters\n", stderr);
        return UsageError;
    }
    TerminalWarnings warnings;
    Equivalence result;
    Side rejected = Side::Expression;
    const AnswerOutcome outcome = CompareExpressions(text.data(), other.data(), warnings, result, rejected);
    if (outcome == AnswerOutcome::Rejected) {
        std::fputs(rejected == Side::Other ? "quorvane-cli: (the expression given to --equivalent)\n"
                                           : "quorvane-cli: (the main expression)\n",
                   stderr);
    }
    if (outcome != AnswerOutcome::Answered) return StatusOf(outcome);
    if (!Print(EquivalenceText(result))) return UsageError;
    return result.firstDifference ? NotEquivalentStatus : Success;
}
}  // namespace

int AnswerQuestion(const Arguments& args, std::string text) {
    TerminalWarnings warnings;
    switch (args.question) {
        case Question::Summary: {
            Summary summary;
            const AnswerOutcome outcome = SummariseExpression(text.data(), warnings, summary);
            if (outcome != AnswerOutcome::Answered) return StatusOf(outcome);
            return Print(SummaryText(summary)) ? Success : UsageError;
        }
        case Question::Equivalent: return Equivalent(std::move(text), args.other);
        case Question::SumOfProducts:
        case Question::ProductOfSums: {
            const FormKind kind =
                args.question == Question::SumOfProducts ? FormKind::SumOfProducts : FormKind::ProductOfSums;
            TableOutput out(std::nullopt);
            const AnswerOutcome outcome = WriteFormOfExpression(text.data(), kind, warnings, out);
            if (outcome != AnswerOutcome::Answered) return StatusOf(outcome);
            return out.Finish() ? Success : UsageError;
        }
        case Question::Table: break;
    }
    return UsageError;
}
