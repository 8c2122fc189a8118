// Codes as the rewriter makes them: constants, equal and negated operands
// folded, copies merged.

#include <gtest/gtest.h>

#include <string>

#include "analysis/code.h"
#include "answer_fixtures.h"
#include "engine/evaluator.h"

namespace {
// Every operator with each kind of operand: a constant, a column, a negated
// column, the same node twice. The folded code must give the operator's
// values and have no instruction that an identity removes.
TEST(CodeRewriter, FoldsEveryIdentityOfEveryOperator) {
    const struct {
        std::string text;
        std::size_t instructions;
    } cases[] = {
        {"a & F", 0}, {"F & a", 0}, {"a & T", 0}, {"T & a", 0}, {"a & a", 0}, {"!a & b", 1}, {"a & !b", 1},
        {"!a & !b", 2}, {"a | F", 0}, {"T | a", 0}, {"a | a", 0}, {"!a | b", 1}, {"a | !b", 1},
        {"a ^ F", 0}, {"T ^ a", 1}, {"a ^ T", 1}, {"a ^ a", 0}, {"!a ^ b", 1}, {"a ^ !b", 1}, {"!a ^ !b", 1},
        {"F > a", 0}, {"T > a", 0}, {"a > F", 1}, {"a > T", 0}, {"a > a", 0}, {"!a > b", 1}, {"a > !b", 2},
        {"a = T", 0}, {"F = a", 1}, {"a = F", 1}, {"a = a", 0}, {"!a = b", 1}, {"a = !b", 1}, {"!a = !b", 1},
        {"!(!a & b)", 2}, {"!(a & b) & b", 2}, {"!(!a & b) & c", 2}, {"!!a & !(T > !a)", 0},
    };
    for (const auto& c : cases) {
        const Prepared p = Prepare(c.text);
        CodeRewriter rewriter(p.columns.count);
        const Code code = rewriter.Of(CompileNormalised(p.text.c_str(), p.columns));
        EXPECT_EQ(code.instructions.size(), c.instructions) << c.text;
        for (std::uint32_t a = 0; a < (std::uint32_t{1} << p.columns.count); ++a) {
            VariableBinding bindings[3];
            for (std::size_t k = 0; k < p.columns.count; ++k) {
                bindings[k] = {p.columns.letters[k], static_cast<std::uint8_t>((a >> k) & 1)};
            }
            std::string copy = p.text;
            EXPECT_EQ(rewriter.ValueAt(code, a), Evaluate(copy.data(), bindings, p.columns.count)) << c.text << " row " << a;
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
        const Code code = CodeRewriter(p.columns.count).Of(CompileNormalised(p.text.c_str(), p.columns));
        EXPECT_EQ(code.instructions.size(), c.instructions) << c.text;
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
    ASSERT_GT(left.instructions.size(), 40u);
    const Code difference = rewriter.Combine(Op::Xor, left, right);
    EXPECT_TRUE(difference.Constant() && difference.result == 0) << difference.instructions.size() << " instructions";
}
}  // namespace
