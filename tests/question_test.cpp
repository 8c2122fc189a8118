// What every question does with a text it cannot answer: the table's
// messages, and the memory message for a refused block anywhere.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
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


// A question of each kind, large enough to use every part of its answer.
struct Asked {
    const char* question;
    std::string text;
};
const Asked Questions[] = {
    {"summary", "a implies b implies c & d & e & g & h & i"},
    {"equivalence", "a > b > c & d & e & g & h & i"},
    {"sop", "a implies b implies c & d & e & g & h & i"},
    {"pos", "a ^ b ^ c ^ d ^ e ^ g ^ h ^ i ^ j ^ k ^ l ^ m"},
};

// While armed, the standard allocator counts its requests and refuses the
// one numbered refusedNew: set only around the core's calls, so that the
// test's own strings are never refused.
std::atomic<bool> armed{false};
bool arming = false;
std::atomic<long> newRequests{0};
long refusedNew = -1;

template <class Call>
AnswerOutcome Armed(Call call) {
    armed = arming;
    const AnswerOutcome outcome = call();
    armed = false;
    return outcome;
}

// The answer's outcome, its text in out.
AnswerOutcome Ask(const Asked& c, RecordingShell& shell, std::string& out) {
    shell.warnings.reserve(4);  // the memory message is never the request refused
    std::string text = c.text;
    const std::string question = c.question;
    if (question == "summary") {
        Summary summary;
        const AnswerOutcome outcome = Armed([&] { return SummariseExpression(text.data(), shell, summary); });
        out = outcome == AnswerOutcome::Answered ? SummaryText(summary) : "";
        return outcome;
    }
    if (question == "equivalence") {
        std::string other = "!(a > b > c & d & e & g & h & i)";
        Equivalence result;
        Side side;
        const AnswerOutcome outcome =
            Armed([&] { return CompareExpressions(text.data(), other.data(), shell, result, side); });
        out = outcome == AnswerOutcome::Answered ? EquivalenceText(result) : "";
        return outcome;
    }
    StringSink sink;
    sink.text.reserve(4096);
    const FormKind kind = question == "sop" ? FormKind::SumOfProducts : FormKind::ProductOfSums;
    const AnswerOutcome outcome = Armed([&] { return WriteFormOfExpression(text.data(), kind, shell, sink); });
    out = sink.text;
    return outcome;
}

// A refused run: the memory message alone, and of the answer at most what a
// stream had passed on before the refusal, never a wrong word of it.
void ExpectMemoryMessage(AnswerOutcome outcome, const RecordingShell& shell, const std::string& out,
                         const std::string& expected, const std::string& what) {
    EXPECT_EQ(outcome, AnswerOutcome::NoMemory) << what;
    ASSERT_EQ(shell.warnings.size(), 1u) << what;
    EXPECT_EQ(shell.warnings[0].text, Message::NotEnoughMemory) << what;
    EXPECT_TRUE(expected.starts_with(out) && out.size() < expected.size()) << what;
}

// Refuses the request numbered refuseAt, counting from 0, and every one after.
std::atomic<int> requests{0};
int refuseAt = -1;
void* Refusing(std::size_t bytes) {
    return requests++ >= refuseAt ? nullptr : std::malloc(bytes);
}

TEST(Questions, ARefusedBlockAnywhereGivesTheMemoryMessage) {
    for (const Asked& c : Questions) {
        RecordingShell plain;
        std::string expected;
        ASSERT_EQ(Ask(c, plain, expected), AnswerOutcome::Answered);
        bool refusedOnce = false;
        for (refuseAt = 0;; ++refuseAt) {
            requests = 0;
            const AllocateFunction previous = SetAllocateFunction(Refusing);
            RecordingShell shell;
            std::string out;
            const AnswerOutcome outcome = Ask(c, shell, out);
            SetAllocateFunction(previous);
            if (outcome == AnswerOutcome::Answered) {
                EXPECT_EQ(out, expected) << c.question << " refusing from request " << refuseAt;
                break;
            }
            refusedOnce = true;
            EXPECT_EQ(out, "") << c.question;  // the seam's blocks are all taken before any text
            ExpectMemoryMessage(outcome, shell, out, expected,
                                std::string(c.question) + " refusing from request " + std::to_string(refuseAt));
        }
        EXPECT_TRUE(refusedOnce) << c.question;
    }
}

}  // namespace

void* operator new(std::size_t bytes) {
    if (armed && newRequests++ == refusedNew) throw std::bad_alloc();
    if (void* block = std::malloc(bytes ? bytes : 1)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {
// The answers' own containers (codes, memos, strings) beside the seam's
// blocks: each of their requests refused in turn, one at a time. A refusal
// that only leaves a thread unstarted still gives the whole answer.
TEST(Questions, ARefusedContainerAnywhereGivesTheMemoryMessage) {
    for (const Asked& c : Questions) {
        RecordingShell plain;
        std::string expected;
        newRequests = 0;
        refusedNew = -1;
        arming = true;
        const AnswerOutcome answered = Ask(c, plain, expected);
        arming = false;
        ASSERT_EQ(answered, AnswerOutcome::Answered);
        const long made = newRequests;
        ASSERT_GT(made, 0) << c.question;
        int refused = 0;
        for (refusedNew = 0; refusedNew < made; ++refusedNew) {
            RecordingShell shell;
            std::string out;
            newRequests = 0;
            arming = true;
            const AnswerOutcome outcome = Ask(c, shell, out);
            arming = false;
            const std::string what = std::string(c.question) + " refusing request " + std::to_string(refusedNew);
            if (outcome == AnswerOutcome::Answered) {
                EXPECT_EQ(out, expected) << what;
                EXPECT_TRUE(shell.warnings.empty()) << what;
                continue;
            }
            ++refused;
            ExpectMemoryMessage(outcome, shell, out, expected, what);
        }
        EXPECT_GT(refused, 0) << c.question;
    }
}
}  // namespace
