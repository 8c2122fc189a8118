/*
 * Checks the evaluator one row at a time, with hand-made bindings of single characters to values.
 * The helpers bind the letters, load a row's bits into them, and either gather the results into a
 * column of T and F or catch the message thrown. Fixed tables pin down precedence, grouping and
 * which error is reported first, and random expressions are then compared with a separate
 * reference parser. Evaluate takes a mutable pointer, so each call works on its own copy of the
 * text.
 */
#include "engine/evaluator.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "reference_parser.h"

namespace {
// Bindings for the given letters, all false.
std::vector<VariableBinding> Bind(std::string_view letters) {
    // The order of the letters fixes the order of the bindings, and with it the bit of the row
    // number that each one gets in Assign.
    std::vector<VariableBinding> table;
    for (char c : letters) table.push_back({c, 0});
    return table;
}

// Sets the bindings to the row-th assignment, binding 0 as the lowest bit.
void Assign(std::vector<VariableBinding>& table, unsigned row) {
    // With A, B and C bound, row 6 is 110 in binary and gives A = 0, B = 1, C = 1.
    for (std::size_t k = 0; k < table.size(); ++k) table[k].value = (row >> k) & 1;
}

bool Eval(std::string text, const std::vector<VariableBinding>& table) {
    // No length is passed for the text, only for the bindings; the null that data() guarantees
    // ends it, even when the text is empty.
    return Evaluate(text.data(), table.data(), table.size());
}

// The message Evaluate throws for text, or "" when it returns.
std::string MessageOf(std::string text, std::string_view letters) {
    // All bindings stay false, which is enough because the message must not depend on the values;
    // a test below checks that.
    const auto table = Bind(letters);
    try {
        Evaluate(text.data(), table.data(), table.size());
    } catch (MalformedException e) {
        return e.message;
    }
    return "";
}

// The result column of text over the variables, first variable fastest.
std::string Column(const std::string& text, std::string_view letters) {
    auto table = Bind(letters);
    std::string column;
    // With no letters there is still one row, so a constant gives a column of one character. A>B
    // runs through FF, TF, FT and TT, which gives TFTT.
    for (unsigned row = 0; row < (1u << table.size()); ++row) {
        Assign(table, row);
        column += Eval(text, table) ? 'T' : 'F';
    }
    return column;
}

// The columns are chosen to tell one grouping from another. With all three variables false,
// (A>B)>C is false but A>(B>C) is true, so the leading F of A>B>C settles the association. The
// last case binds [ to show that a name need not be a letter.
TEST(Evaluate, FollowsPrecedenceAndLeftAssociation) {
    const struct {
        std::string text;
        std::string letters;
        std::string column;
    } cases[] = {
        {"A", "A", "FT"},
        {"!A", "A", "TF"},
        {"T", "", "T"},
        {"F", "", "F"},
        {"!T", "", "F"},
        {"((A))", "A", "FT"},
        {"A&B", "AB", "FFFT"},
        {"A|B", "AB", "FTTT"},
        {"A^B", "AB", "FTTF"},
        {"A>B", "AB", "TFTT"},
        {"A=B", "AB", "TFFT"},
        {"A&B|A&!B", "AB", "FTFT"},        // ! first, then both &, then |
        {"A>B>A", "AB", "FTFT"},           // (A>B)>A
        {"A>B>C", "ABC", "FTFFTTTT"},      // (A>B)>C
        {"!(A|B)", "AB", "TFFF"},
        {"!(A|B)&C", "ABC", "FFFFTFFF"},
        {"A|B&C", "ABC", "FTFTFTTT"},      // A|(B&C)
        {"(A|B)&C", "ABC", "FFFFFTTT"},
        {"A=B>C", "ABC", "FTTFFTFT"},      // A=(B>C)
        {"A^B|C", "ABC", "FTTFTTTT"},      // | and ^ share a level, taken in order
        {"A|B^C", "ABC", "FTTTTFFF"},      // (A|B)^C
        {"A^B^C", "ABC", "FTTFTFFT"},
        {"A=B=C", "ABC", "FTTFTFFT"},      // (A=B)=C
        {"(A|B)&!C", "ABC", "FTTTFFFF"},
        {"A|B&(C>A)", "ABC", "FTTTFTFT"},
        {"!(!(A))", "A", "FT"},
        {"(A&B)|(!A&!B)", "AB", "TFFT"},
        {"A&(B|(C&!A))", "ABC", "FFFTFFFT"},
        {"[&A", "[A", "FFFT"},
    };
    for (const auto& c : cases) EXPECT_EQ(Column(c.text, c.letters), c.column) << c.text;
}

// The two bindings of A disagree, so both expectations would fail if the later one were used.
TEST(Evaluate, LooksUpTheFirstMatchingBinding) {
    const std::vector<VariableBinding> table{{'A', 1}, {'A', 0}};
    EXPECT_TRUE(Eval("A", table));
    EXPECT_FALSE(Eval("!A", table));
}

// The messages are written out in full, so a change of wording fails here as well as a change in
// the order of the checks. The bound letters matter too: an unbound variable is itself an error,
// and some cases leave one unbound to show whether its lookup comes before or after another check.
TEST(Evaluate, ThrowsTheFirstErrorInTheOrderOfItsChecks) {
    const struct {
        std::string text;
        std::string letters;  // the bound variables
        std::string message;
    } cases[] = {
        {"!A!B", "AB", "All variables must be seperated by an operator."},
        {"AB", "AB", "All variables must be seperated by an operator."},
        {"(A)B", "AB", "All variables must be seperated by an operator."},
        {"A&", "A", "All binary operators must have a right operand."},
        {"A&&B", "AB", "All binary operators must have a right operand."},
        {"A&)", "A", "All binary operators must have a right operand."},
        {"A&!", "A", "Not must be followed by an expression."},  // negations reduce first
        {"&A", "A", "All binary operators must have a left operand."},
        {"(&A)", "A", "All binary operators must have a left operand."},
        {"A()", "A", "All brackets must contain an expression."},
        {"A&()", "A", "All brackets must contain an expression."},
        {"()", "", "All brackets must contain an expression."},
        {"", "", "All brackets must contain an expression."},
        {"A(B)", "AB", "All brackets must contain an expression."},
        {"(A)(B)", "AB", "All brackets must contain an expression."},
        {")A", "A", "All brackets must contain an expression."},
        {"(A", "A", "All brackets must be closed."},
        {"A&(B", "AB", "All brackets must be closed."},
        {"!(A", "A", "All brackets must be closed."},
        {"A)", "A", "All brackets must be opened."},
        {"A)&B", "AB", "All brackets must be opened."},
        {"A&(B))", "AB", "All brackets must be opened."},  // the surplus ) stays in the residue
        {"!", "", "Not must be followed by an expression."},
        {"!&A", "A", "Not must be followed by an expression."},
        {"!!A", "A", "Not must be followed by an expression."},
        {"!)", "", "Not must be followed by an expression."},
        {"A", "", "Variable not found."},
        {"!A", "", "Variable not found."},
        {"A&B", "A", "Variable not found."},
        {"(A)&B", "A", "Variable not found."},
        // Which checks come first when several apply:
        {"A&", "", "All binary operators must have a right operand."},  // before the left lookup
        {"&", "", "All binary operators must have a left operand."},    // index 0 before the end
        {"(A", "", "All brackets must be closed."},   // brackets before the residue's lookup
        {"A!B", "AB", "All variables must be seperated by an operator."},  // !B reduces to an operand
        {"!A&(B", "", "Variable not found."},         // phase 1 looks A up first
        {"A&B)", "AB", "All brackets must be opened."},
        {"(A&B", "AB", "All brackets must be closed."},
        {"(A))&B", "AB", "All brackets must be opened."},  // the backward walk runs off the start
        {"A&(B&C", "ABC", "All brackets must be closed."},
        {"A|B(", "AB", "All brackets must contain an expression."},  // ( after the reduced T
        {"A=B&", "AB", "All binary operators must have a right operand."},  // & level first
        {"A&B=", "AB", "All binary operators must have a right operand."},
        {"(A&B)(", "AB", "All brackets must contain an expression."},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageOf(c.text, c.letters), c.message) << c.text;
}

// Runs each malformed text over all four assignments of A and B, where a value could otherwise
// steer evaluation past an error.
TEST(Evaluate, ErrorsDependOnTheTextAloneNotOnTheValues) {
    for (const std::string text : {"A&(B", "(A|B)C", "A>", "!(A&B)|"}) {
        auto table = Bind("AB");
        std::string first;
        for (unsigned row = 0; row < 4; ++row) {
            Assign(table, row);
            std::string copy = text;
            try {
                Evaluate(copy.data(), table.data(), table.size());
                // Reached only when nothing was thrown; the failure is recorded and the remaining
                // rows still run.
                ADD_FAILURE() << text << " was accepted";
            } catch (MalformedException e) {
                // Row 0 sets the message that the later rows must repeat.
                if (row == 0) first = e.message;
                EXPECT_EQ(e.message, first) << text;
            }
        }
    }
}

// The texts reach the limit of 1000 characters without passing it: 499 + 1 + 499 = 999, then 3 *
// 249 + 1 + 249 = 997, and 2 * 333 + 1 + 333 = 1000. The last has an odd number of negations, so
// its column is that of !A.
TEST(Evaluate, HandlesDeepNestingWithinTheFieldLimit) {
    const struct {
        std::string text;
        std::string column;
    } cases[] = {
        {std::string(499, '(') + "A" + std::string(499, ')'), "FT"},
        {[] {  // A&(A&(A&(...))) : every group is an operand, one recursion each
             std::string t;
             for (int i = 0; i < 249; ++i) t += "A&(";
             return t + "A" + std::string(249, ')');
         }(),
         "FT"},
        {[] {  // !(!(!(...A...)))
             std::string t;
             for (int i = 0; i < 333; ++i) t += "!(";
             return t + "A" + std::string(333, ')');
         }(),
         "TF"},
    };
    for (const auto& c : cases) {
        ASSERT_LE(c.text.size(), 1000u);
        EXPECT_EQ(Column(c.text, "A"), c.column) << c.text.substr(0, 8);
    }
    // Exactly 1000 characters again, but the innermost pair is empty, so the error has to come out
    // from the full depth.
    EXPECT_EQ(MessageOf(std::string(500, '(') + std::string(500, ')'), ""),
              "All brackets must contain an expression.");
}

// Joins one to four operands with random operators. Only a bracketed group recurses, with depth
// one lower, so at depth 0 the operands are single letters and the recursion ends. At most one !
// stands before an operand, because a doubled one is an error to the evaluator and these texts
// must all be valid.
std::string RandomExpression(std::mt19937& random, int depth) {
    auto pick = [&](int n) { return static_cast<int>(random() % n); };
    auto operand = [&]() -> std::string {
        if (depth > 0 && pick(3) == 0) return "(" + RandomExpression(random, depth - 1) + ")";
        return std::string(1, "ABCDTF"[pick(6)]);
    };
    std::string text = pick(3) == 0 ? "!" + operand() : operand();
    for (int n = pick(4); n > 0; --n) {
        text += "&|^>="[pick(5)];
        text += pick(3) == 0 ? "!" + operand() : operand();
    }
    return text;
}

TEST(Evaluate, AgreesWithTheUsualReadingOfRandomExpressions) {
    // The fixed seed, with plain remainders instead of a library distribution, gives the same
    // expressions on each run.
    std::mt19937 random(20261222);
    auto table = Bind("ABCD");
    for (int i = 0; i < 2000; ++i) {
        const std::string text = RandomExpression(random, 3);
        for (unsigned row = 0; row < 16; ++row) {
            Assign(table, row);
            // Reads the same bits that Assign stores, A from bit 0 up to D from bit 3, so this
            // must keep the letter order given to Bind. In row 5 both sides see A and C true.
            const auto value = [row](char letter) { return ((row >> (letter - 'A')) & 1) != 0; };
            ASSERT_EQ(Eval(text, table), ReferenceParser(text, value).Parse()) << text << " row " << row;
        }
    }
}
}  // namespace
