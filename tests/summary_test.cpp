// The summary's text, in every row order.

#include <gtest/gtest.h>

#include <string>

#include "analysis/summary.h"
#include "answer_fixtures.h"
#include "recording_shell.h"

namespace {
std::string SummaryOf(std::string text, RowOrder order = {}) {
    RecordingShell shell;
    Summary summary;
    EXPECT_EQ(SummariseExpression(text.data(), shell, summary, order), AnswerOutcome::Answered) << text;
    return SummaryText(summary);
}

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
    EXPECT_NE(SummaryOf(all).find("rows: 33554432\ntrue: 1\nfalse: 33554431\nkind: contingent\n"
                                  "first true: A=T B=T C=T D=T E=T G=T H=T I=T J=T K=T L=T M=T N=T O=T "
                                  "P=T Q=T R=T S=T U=T V=T W=T X=T Y=T Z=T [=T\n"),
              std::string::npos);
}
}  // namespace
