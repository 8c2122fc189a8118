#pragma once
// The evaluator's algorithm, written once over the text it rewrites. The
// faithful evaluator runs it on characters and truth values; the compiler runs
// it on the same characters with expression nodes for values, which gives the
// same checks in the same order and so the same message for every text.
//
// A Text provides:
//   using Value;
//   char At(size_t i) const;                 the character at i, '\0' at the end
//   void Remove(size_t position, size_t length);
//   Value Operand(size_t i) const;           the value of the operand at i
//   void Put(size_t i, Value value);          writes a reduced operand at i
//   Value Not(Value);  Value Apply(char op, Value, Value);
//   Value Group(size_t open, size_t close);   the value of the text between, via Reduce
//   TypedSpan Where(size_t first, size_t last) const;  where characters first..last were typed
//   TypedSpan Whole() const;                  where the whole text was typed, brackets around it included
// A reduction removes what it consumed before it puts its value, so that the
// value's character stands for all of it.

#include <cstddef>
#include <cstring>

#include "engine/evaluator.h"
#include "engine/messages.h"

namespace reduction {
[[noreturn]] inline void Fail(const char* message, TypedSpan where = {}) {
    throw MalformedException{message, where};
}

// The ')' that closes the '(' at open.
template <class Text>
std::size_t FindClosing(const Text& text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; text.At(i); ++i) {
        if (text.At(i) == '(') ++depth;
        if (text.At(i) == ')' && --depth == 0) return i;
    }
    Fail(Message::BracketNotClosed, text.Where(open, open));
}

// The '(' that opens the ')' at close.
template <class Text>
std::size_t FindOpening(const Text& text, std::size_t close) {
    int depth = 0;
    for (std::size_t i = close + 1; i-- > 0;) {
        if (text.At(i) == ')') ++depth;
        if (text.At(i) == '(' && --depth == 0) return i;
    }
    Fail(Message::BracketNotOpened, text.Where(close, close));
}

// Each '!' takes the operand or bracketed group right after it.
template <class Text>
void ReduceNegations(Text& text) {
    for (std::size_t i = 0; text.At(i); ++i) {
        if (text.At(i) != '!') continue;
        if (text.At(i + 1) == '(') {
            const std::size_t close = FindClosing(text, i + 1);
            const auto value = text.Not(text.Group(i + 1, close));
            text.Remove(i + 1, close - i);
            text.Put(i, value);
        } else if (OperandChar::Contains(text.At(i + 1))) {
            const auto value = text.Not(text.Operand(i + 1));
            text.Remove(i + 1, 1);
            text.Put(i, value);
        } else {
            Fail(Message::NotWithoutOperand, text.Where(i, i));
        }
    }
}

template <class Text>
void FetchOperands(Text& text, std::size_t& index, typename Text::Value& left,
                   typename Text::Value& right) {
    const TypedSpan op = text.Where(index, index);
    if (index == 0) Fail(Message::NoLeftOperand, op);
    if (!text.At(index + 1)) Fail(Message::NoRightOperand, op);

    if (text.At(index - 1) == ')') {
        const std::size_t open = FindOpening(text, index - 1);
        left = text.Group(open, index - 1);
        text.Remove(open + 1, index - 1 - open);
        index = open + 1;
    } else if (OperandChar::Contains(text.At(index - 1))) {
        left = text.Operand(index - 1);
    } else {
        Fail(Message::NoLeftOperand, op);
    }

    if (text.At(index + 1) == '(') {
        const std::size_t close = FindClosing(text, index + 1);
        right = text.Group(index + 1, close);
        text.Remove(index + 2, close - index - 1);
    } else if (OperandChar::Contains(text.At(index + 1))) {
        right = text.Operand(index + 1);
    } else {
        Fail(Message::NoRightOperand, op);
    }
}

// One binary level, left to right: after a reduction the same index is examined
// again, which is what makes the level left-associative. Brackets are not
// skipped, so operators of this level inside a group reduce in the same pass.
template <class Text>
void ReduceLevel(Text& text, const char* operators) {
    std::size_t i = 0;
    while (text.At(i)) {
        if (!std::strchr(operators, text.At(i))) {
            ++i;
            continue;
        }
        typename Text::Value left{};
        typename Text::Value right{};
        FetchOperands(text, i, left, right);
        const auto value = text.Apply(text.At(i), left, right);
        text.Remove(i, 2);
        text.Put(i - 1, value);
    }
}

// The first ')' that no '(' before it opens.
template <class Text>
std::size_t UnopenedBracket(const Text& text) {
    std::size_t depth = 0;
    std::size_t i = 0;
    for (; text.At(i); ++i) {
        if (text.At(i) == '(') ++depth;
        if (text.At(i) == ')' && depth-- == 0) break;
    }
    return i;
}

// The last '(' that no ')' after it closes.
template <class Text>
std::size_t UnclosedBracket(const Text& text, std::size_t length) {
    std::size_t depth = 0;
    std::size_t i = length;
    while (i-- > 0) {
        if (text.At(i) == ')') ++depth;
        if (text.At(i) == '(' && depth-- == 0) break;
    }
    return i;
}

// What no operator is left in: one operand inside balanced brackets, or an error.
template <class Text>
typename Text::Value ReduceResidue(const Text& text) {
    if (!text.At(0)) Fail(Message::BracketEmpty, text.Whole());
    std::size_t opened = 0;
    std::size_t closed = 0;
    std::size_t operand = 0;
    std::size_t lastOpen = 0;
    bool seen = false;
    std::size_t i = 0;
    for (; text.At(i); ++i) {
        if (text.At(i) == '(') {
            ++opened;
            lastOpen = i;
            if (seen) Fail(Message::BracketEmpty, text.Where(i, text.At(i + 1) == ')' ? i + 1 : i));
        } else if (text.At(i) == ')') {
            ++closed;
            if (!seen) Fail(Message::BracketEmpty, text.Where(opened ? lastOpen : i, i));
        } else {
            if (seen) Fail(Message::OperandsNotSeparated, text.Where(operand, i));
            seen = true;
            operand = i;
        }
    }
    if (opened < closed) Fail(Message::BracketNotOpened, text.Where(UnopenedBracket(text), UnopenedBracket(text)));
    if (opened > closed) Fail(Message::BracketNotClosed, text.Where(UnclosedBracket(text, i), UnclosedBracket(text, i)));
    return text.Operand(operand);
}

template <class Text>
typename Text::Value Reduce(Text& text) {
    ReduceNegations(text);
    ReduceLevel(text, "&");
    ReduceLevel(text, "|^");
    ReduceLevel(text, ">");
    ReduceLevel(text, "=");
    return ReduceResidue(text);
}
}  // namespace reduction
