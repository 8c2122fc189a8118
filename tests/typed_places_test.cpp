// Where each message is, and what each step computes, in the text as typed:
// the places survive the normaliser's rewriting of keywords, aliases, spaces
// and double negations, and the evaluator's reductions of groups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/messages.h"
#include "recording_shell.h"
#include "table/prepared_expression.h"

namespace {
// A place drawn under its text: '^' for one character, '~' under a span.
std::string Marked(TypedSpan span) {
    // Spans count bytes, not letters, with end exclusive: start 4 and end 6 give four spaces and
    // "~~", which is how the two-byte letter of "a & \xC3\xA4" is drawn.
    std::string line(span.start, ' ');
    // An empty span would leave only the indent, so it can't match a drawing that has marks.
    line.append(span.end - span.start, span.end - span.start == 1 ? '^' : '~');
    return line;
}

struct Rejection {
    std::string message;
    std::string place;
};

// The message and its place, or nothing when the text compiles.
Rejection RejectionOf(const std::string& typed) {
    RecordingShell shell;
    // The expression normalises the buffer it is given in place, so it works on a copy and typed
    // stays intact for the comparison with Typed() below.
    std::string text = typed;
    PreparedExpression expression(text.data(), shell, Places::Tracked);
    // A text refused by the constructor's check has its warning already; the others go on to
    // Prepare, which can still warn.
    if (expression.Checked() != Preparation::Rejected) expression.Prepare(shell);
    // Acceptance is read from the absence of warnings; the result of Prepare is not consulted.
    if (shell.warnings.empty()) return {};
    EXPECT_EQ(expression.Typed(), typed);
    const std::optional<TypedSpan> at = expression.RejectedAt();
    // "(no place)" equals no drawing in the table, so a message without its place fails the
    // comparison.
    return {shell.warnings.back().text, at ? Marked(*at) : "(no place)"};
}

TEST(TypedPlaces, EveryMessageHasItsPlaceInTheTypedText) {
    // Places are offsets in the typed text: in "a AND   %" the '%' is byte 8, counting all of the
    // keyword and all three spaces. For brackets the mark picks out the unmatched one: in "(a &
    // b)) | c" the second ')', byte 7.
    const struct {
        const char* text;
        const char* message;
        const char* place;
    } cases[] = {
        {"a $ b", "Invalid character: $", "  ^"},
        {"a AND   %", "Invalid character: %", "        ^"},
        {"a <=> b # c", "Invalid character: #", "        ^"},
        {"a & \xC3\xA4", "Invalid character: \xC3", "    ~~"},
        {"a b", Message::OperandsNotSeparated, "~~~"},
        {"!!a b", Message::OperandsNotSeparated, "~~~~~"},
        {"a | (b c)", Message::OperandsNotSeparated, "     ~~~"},
        {"(a", Message::BracketNotClosed, "^"},
        {"a and (b or c", Message::BracketNotClosed, "      ^"},
        {"((a) xor b", Message::BracketNotClosed, "^"},
        {"((a)", Message::BracketNotClosed, "^"},
        {"a)", Message::BracketNotOpened, " ^"},
        {"(a & b)) | c", Message::BracketNotOpened, "       ^"},
        {"(a))", Message::BracketNotOpened, "   ^"},
        {"a & ()", Message::BracketEmpty, "    ~~"},
        {"( ) implies a", Message::BracketEmpty, "~~~"},
        {"(a)()", Message::BracketEmpty, "   ~~"},
        {"()", Message::BracketEmpty, "~~"},
        {")a", Message::BracketEmpty, "^"},
        {"not", Message::NotWithoutOperand, "~~~"},
        {"not not a", Message::NotWithoutOperand, "~~~"},
        {"a & !", Message::NotWithoutOperand, "    ^"},
        {"a and", Message::NoRightOperand, "  ~~~"},
        {"a <=> ", Message::NoRightOperand, "  ~~~"},
        {"a ==> & b", Message::NoLeftOperand, "      ^"},
        {"a xor xor b", Message::NoRightOperand, "  ~~~"},
        {"implies b", Message::NoLeftOperand, "~~~~~~~"},
        {"(equals b)", Message::NoLeftOperand, " ~~~~~~"},
        {"a & (| b)", Message::NoLeftOperand, "     ^"},
    };
    for (const auto& c : cases) {
        const Rejection got = RejectionOf(c.text);
        EXPECT_EQ(got.message, c.message) << c.text;
        // The text and the drawing go on consecutive lines, so a failure shows the marks under the
        // bytes they cover.
        EXPECT_EQ(got.place, c.place) << c.text << "\n" << got.place;
    }
}

TEST(TypedPlaces, AcceptedTextsHaveNoMessage) {
    for (const char* text : {"a and b", "!!a", "(a)", "t or f", "a <==> not (b)"}) {
        EXPECT_EQ(RejectionOf(text).message, "") << text;
    }
}

// The typed text of each step, in the order the evaluator performs them.
std::vector<std::string> StepsOf(const std::string& typed) {
    RecordingShell shell;
    std::string text = typed;
    PreparedExpression expression(text.data(), shell, Places::Tracked);
    if (expression.Prepare(shell) != Preparation::Ready) {
        // The failure is recorded here because the empty list alone would pass for a text expected
        // to have no steps, such as "a".
        ADD_FAILURE() << typed << " is not ready";
        return {};
    }
    std::vector<std::string> steps;
    for (const Step& step : expression.Program().Steps()) {
        // The spans index typed, not text, which may have been rewritten by now.
        steps.push_back(typed.substr(step.span.start, step.span.end - step.span.start));
    }
    return steps;
}

TEST(TypedPlaces, EachStepSpansTheSubExpressionItComputes) {
    // Brackets and double negations add no step but stay inside the span of the step that uses
    // them: "!!a & b" is one step. A negation of a bracketed negation is two, and a repeated
    // sub-expression is computed twice.
    const struct {
        const char* text;
        std::vector<std::string> steps;
    } cases[] = {
        {"(p implies q) and (q implies r)", {"p implies q", "q implies r", "(p implies q) and (q implies r)"}},
        {"a | b & c", {"b & c", "a | b & c"}},
        {"a ^ b | c", {"a ^ b", "a ^ b | c"}},
        {"a > b > c", {"a > b", "a > b > c"}},
        {"!(a | b)", {"a | b", "!(a | b)"}},
        {"not a and not b", {"not a", "not b", "not a and not b"}},
        {"!!a & b", {"!!a & b"}},
        {"not (not a)", {"not a", "not (not a)"}},
        {"(a) or b", {"(a) or b"}},
        {"a & b | a & b", {"a & b", "a & b", "a & b | a & b"}},
        {"a <=> b ==> c", {"b ==> c", "a <=> b ==> c"}},
        {"a xor (b equals c)", {"b equals c", "a xor (b equals c)"}},
        {"a", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(StepsOf(c.text), c.steps) << c.text;
}

// Each step's lanes are what its typed text computes on its own.
TEST(TypedPlaces, EachStepsLanesAreItsTextsTable) {
    const std::string typed = "(p implies q) and not (q xor r) or p";
    RecordingShell shell;
    std::string text = typed;
    PreparedExpression whole(text.data(), shell, Places::Tracked);
    ASSERT_EQ(whole.Prepare(shell), Preparation::Ready);
    CompiledExpression& program = whole.Program();
    // The lanes of the nodes are read below from this run of block 0, so it has to come before the
    // loop.
    program.Run(0);
    for (const Step& step : program.Steps()) {
        std::string part = typed.substr(step.span.start, step.span.end - step.span.start);
        // part is normalised in place by alone, so the failure message needs its own copy.
        const std::string shown = part;
        PreparedExpression alone(part.data(), shell);
        // The part is bound to the whole's columns. On its own "q xor r" has two variables, and
        // its rows would not line up with those of p, q and r.
        ASSERT_EQ(alone.Prepare(shell, whole.RowColumns()), Preparation::Ready) << shown;
        // Three variables make eight rows, so only the low eight lanes are compared.
        EXPECT_EQ(alone.Program().Run(0) & 0xFF, program.NodeLanes(step.node) & 0xFF) << shown;
    }
}
}  // namespace
