// What every question does with a text it cannot answer: the table's
// messages, and the memory message for a refused block anywhere.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "analysis/equivalence.h"
#include "analysis/minimal_forms.h"
#include "analysis/summary.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "recording_shell.h"
#include "string_sink.h"

namespace {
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
        text = c.text;
        EXPECT_EQ(WriteFormOfExpression(text.data(), FormKind::SumOfProducts, formShell, sink),
                  AnswerOutcome::Rejected);
        EXPECT_EQ(formShell.warnings, summaryShell.warnings) << c.text;
        EXPECT_EQ(sink.text, "") << c.text;

        for (bool second : {false, true}) {
            RecordingShell shell;
            std::string bad = c.text;
            std::string good = "a | b";
            Equivalence result;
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
    std::string expression = "(a", other = "a%";
    Equivalence result;
    Side side = Side::Other;
    EXPECT_EQ(CompareExpressions(expression.data(), other.data(), shell, result, side), AnswerOutcome::Rejected);
    EXPECT_EQ(side, Side::Expression);
    ASSERT_EQ(shell.warnings.size(), 1u);
    EXPECT_EQ(shell.warnings[0].text, Message::BracketNotClosed);
}


// Refuses the request numbered refuseAt, counting from 0, and every one after.
std::atomic<int> requests{0};
int refuseAt = -1;
void* Refusing(std::size_t bytes) {
    return requests++ >= refuseAt ? nullptr : std::malloc(bytes);
}

TEST(Questions, ARefusedBlockAnywhereGivesTheMemoryMessage) {
    const struct {
        const char* question;
        std::string text;
    } cases[] = {
        {"summary", "a implies b implies c & d & e & g & h & i"},
        {"equivalence", "a > b > c & d & e & g & h & i"},
        {"sop", "a implies b implies c & d & e & g & h & i"},
        {"pos", "a ^ b ^ c ^ d ^ e ^ g ^ h ^ i ^ j ^ k ^ l ^ m"},
    };
    for (const auto& c : cases) {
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
            out = sink.text;
            return outcome;
        };
        RecordingShell plain;
        std::string expected;
        ASSERT_EQ(ask(plain, expected), AnswerOutcome::Answered);
        bool refusedOnce = false;
        for (refuseAt = 0;; ++refuseAt) {
            requests = 0;
            const AllocateFunction previous = SetAllocateFunction(Refusing);
            RecordingShell shell;
            std::string out;
            const AnswerOutcome outcome = ask(shell, out);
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
        EXPECT_TRUE(refusedOnce) << c.question;
    }
}
}  // namespace
