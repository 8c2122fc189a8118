/*
 * Turns the question chosen on the command line into one analysis, its printed text and an exit
 * status. AnswerQuestion guards Answer against failed allocations, and Answer picks the analysis
 * by args.question, leaving the comparison of two expressions to Equivalent. The analyses return
 * an AnswerOutcome: Answered leads on to the output, and StatusOf maps the rest to a status.
 */
#include "cli/answers.h"

#include <cstring>
#include <new>
#include <string>

#include "analysis/equivalence.h"
#include "analysis/minimal_forms.h"
#include "analysis/summary.h"
#include "cli/notation_reading.h"
#include "cli/search_watch.h"
#include "cli/table_output.h"
#include "cli/terminal_warnings.h"
#include "engine/messages.h"

namespace {
constexpr std::size_t MaxExpressionLength = 1000;

ExitStatus StatusOf(AnswerOutcome outcome) {
    switch (outcome) {
        case AnswerOutcome::Answered: return ExitStatus::Success;
        case AnswerOutcome::Rejected: return ExitStatus::Rejected;
        case AnswerOutcome::NoMemory: return ExitStatus::OutOfMemory;
        case AnswerOutcome::WriteFailed: break;  // the write's own message is out
    }
    return ExitStatus::UsageError;
}

// Works on a local copy because given is const and ReadInNotation needs a writable buffer. Only
// this second expression goes through ReadInNotation here; text is compared as the caller passes
// it.
ExitStatus Equivalent(char* text, const char* given, RowOrder order, Notation notation) {
    char other[MaxExpressionLength + 1];
    // Must come before the strcpy: 1000 bytes and their NUL just fill other, and 1001 would
    // overrun it.
    if (std::strlen(given) > MaxExpressionLength) {
        PrintError({{"the expression given to --equivalent is longer than 1000 bytes"}});
        return ExitStatus::UsageError;
    }
    std::strcpy(other, given);
    ReadInNotation(other, notation);
    TerminalWarnings warnings;
    Equivalence result;
    Side rejected = Side::Expression;
    const AnswerOutcome outcome = CompareExpressions(text, other, warnings, result, rejected, order);
    if (outcome == AnswerOutcome::Rejected) {
        PrintError({{rejected == Side::Other ? "(the expression given to --equivalent)" : "(the main expression)"}});
    }
    if (outcome != AnswerOutcome::Answered) return StatusOf(outcome);
    const ExitStatus printed = Print(EquivalenceText(result));
    // A failed print keeps its own status even when the expressions differ, so NotEquivalent also
    // means that the answer was written.
    return printed == ExitStatus::Success && result.firstDifference ? ExitStatus::NotEquivalent : printed;
}

ExitStatus Answer(const Arguments& args, char* text) {
    TerminalWarnings warnings;
    switch (args.question) {
        case Question::Summary: {
            Summary summary;
            const AnswerOutcome outcome = SummariseExpression(text, warnings, summary, args.order);
            return outcome == AnswerOutcome::Answered ? Print(SummaryText(summary)) : StatusOf(outcome);
        }
        case Question::Equivalent: return Equivalent(text, args.other, args.order, args.notation);
        case Question::SumOfProducts:
        case Question::ProductOfSums: {
            const FormKind kind =
                args.question == Question::SumOfProducts ? FormKind::SumOfProducts : FormKind::ProductOfSums;
            TableOutput out(nullptr);
            SearchWatch watch(args.timeLimit);
            const AnswerOutcome outcome = WriteFormOfExpression(text, kind, warnings, out, &watch);
            if (outcome != AnswerOutcome::Answered) return StatusOf(outcome);
            // Finish comes before Report, so a failed write returns without the watch's report.
            if (!out.Finish()) return ExitStatus::UsageError;
            watch.Report();
            return ExitStatus::Success;
        }
        case Question::Table: break;
    }
    // Reached only for Question::Table, which has no answer here.
    return ExitStatus::UsageError;
}
}  // namespace

ExitStatus AnswerQuestion(const Arguments& args, char* text) {
    // The answers' texts are strings; a refused one is the memory message too.
    try {
        return Answer(args, text);
    } catch (const std::bad_alloc&) {
        // Covers allocations that throw; an analysis that returns NoMemory gets the same status
        // through StatusOf.
        PrintError({{Message::NotEnoughMemory}});
        return ExitStatus::OutOfMemory;
    }
}
