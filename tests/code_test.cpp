// Codes as the rewriter makes them: copies merged.

#include <gtest/gtest.h>

#include <string>

#include "analysis/code.h"
#include "answer_fixtures.h"

namespace {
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
        const Code code = CodeRewriter(p.columns.count).Of(CompileNormalised(p.text.c_str(), p.columns));
        EXPECT_EQ(code.code.size(), c.instructions) << c.text;
    }
    // An expression against its double negation is decided before any row.
    std::string text = "(!A&D)";
    for (int i = 1; i < 60; ++i) {
        text += "|^&>"[i % 4] + std::string("(!") + Letters[i % 20] + "&" + Letters[(7 * i + 3) % 20] + ")";
    }
    const Prepared p = Prepare(text), doubled = Prepare("!!(" + text + ")");
    CodeRewriter rewriter(p.columns.count);
    const Code left = rewriter.Of(CompileNormalised(p.text.c_str(), p.columns));
    const Code right = rewriter.Of(CompileNormalised(doubled.text.c_str(), p.columns));
    ASSERT_GT(left.code.size(), 40u);
    const Code difference = rewriter.Combine(Op::Xor, left, right);
    EXPECT_TRUE(difference.Constant() && difference.result == 0) << difference.code.size() << " instructions";
}
}  // namespace
