#include "engine/evaluator.h"

#include <cstring>

#include "engine/memory.h"
#include "engine/messages.h"

namespace {
[[noreturn]] void Fail(const char* message) { throw MalformedException{message}; }

bool OperandValue(char operand, VariableTable table, std::size_t count) {
    if (operand == OperandChar::False) return false;
    if (operand == OperandChar::True) return true;
    for (std::size_t k = 0; k < count; ++k) {
        if (table[k].letter == operand) return table[k].value != 0;
    }
    Fail(Message::VariableNotFound);
}

// Removes length characters at position, moving the tail (and terminator) left.
void Remove(char* text, std::size_t position, std::size_t length) {
    char* gap = text + position;
    std::memmove(gap, gap + length, std::strlen(gap + length) + 1);
}

// The ')' that closes the '(' at open.
std::size_t FindClosing(const char* text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; text[i]; ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')' && --depth == 0) return i;
    }
    Fail(Message::BracketNotClosed);
}

// The '(' that opens the ')' at close.
std::size_t FindOpening(const char* text, std::size_t close) {
    int depth = 0;
    for (std::size_t i = close + 1; i-- > 0;) {
        if (text[i] == ')') ++depth;
        if (text[i] == '(' && --depth == 0) return i;
    }
    Fail(Message::BracketNotOpened);
}

// Evaluates the text strictly between the brackets at open and close, on a copy.
bool EvaluateGroup(const char* text, std::size_t open, std::size_t close, VariableTable table,
                   std::size_t count) {
    const std::size_t length = close - open - 1;
    Block<char> copy = AllocateArray<char>(length + 1);
    if (!copy) Fail(Message::NotEnoughMemory);
    std::memcpy(copy.get(), text + open + 1, length);
    copy[length] = '\0';
    return Evaluate(copy.get(), table, count);
}

bool Apply(char op, bool left, bool right) {
    switch (op) {
        case '&': return left && right;
        case '|': return left || right;
        case '^': return left != right;
        case '>': return !left || right;
        default: return left == right;  // '='
    }
}

// Each '!' takes the operand or bracketed group right after it.
void ReduceNegations(char* text, VariableTable table, std::size_t count) {
    for (std::size_t i = 0; text[i]; ++i) {
        if (text[i] != '!') continue;
        if (text[i + 1] == '(') {
            const std::size_t close = FindClosing(text, i + 1);
            text[i] = OperandChar::Of(!EvaluateGroup(text, i + 1, close, table, count));
            Remove(text, i + 1, close - i);
        } else if (OperandChar::Contains(text[i + 1])) {
            text[i] = OperandChar::Of(!OperandValue(text[i + 1], table, count));
            Remove(text, i + 1, 1);
        } else {
            Fail(Message::NotWithoutOperand);
        }
    }
}

// One binary level, left to right: after a reduction the same index is examined
// again, which is what makes the level left-associative. Brackets are not
// skipped, so operators of this level inside a group reduce in the same pass.
void ReduceLevel(char* text, const char* operators, VariableTable table, std::size_t count) {
    std::size_t i = 0;
    while (text[i]) {
        if (!std::strchr(operators, text[i])) {
            ++i;
            continue;
        }
        bool left = false;
        bool right = false;
        FetchOperands(text, i, table, count, left, right);
        text[i - 1] = OperandChar::Of(Apply(text[i], left, right));
        Remove(text, i, 2);
    }
}

// What no operator is left in: one operand inside balanced brackets, or an error.
bool EvaluateResidue(const char* text, VariableTable table, std::size_t count) {
    if (!*text) Fail(Message::BracketEmpty);
    std::size_t opened = 0;
    std::size_t closed = 0;
    char operand = '\0';
    for (const char* c = text; *c; ++c) {
        if (*c == '(') {
            ++opened;
            if (operand) Fail(Message::BracketEmpty);
        } else if (*c == ')') {
            ++closed;
            if (!operand) Fail(Message::BracketEmpty);
        } else {
            if (operand) Fail(Message::OperandsNotSeparated);
            operand = *c;
        }
    }
    if (opened < closed) Fail(Message::BracketNotOpened);
    if (opened > closed) Fail(Message::BracketNotClosed);
    return OperandValue(operand, table, count);
}
}  // namespace

void FetchOperands(char* text, std::size_t& index, VariableTable table, std::size_t count,
                   bool& left, bool& right) {
    if (index == 0) Fail(Message::NoLeftOperand);
    if (!text[index + 1]) Fail(Message::NoRightOperand);

    if (text[index - 1] == ')') {
        const std::size_t open = FindOpening(text, index - 1);
        left = EvaluateGroup(text, open, index - 1, table, count);
        Remove(text, open + 1, index - 1 - open);
        index = open + 1;
    } else if (OperandChar::Contains(text[index - 1])) {
        left = OperandValue(text[index - 1], table, count);
    } else {
        Fail(Message::NoLeftOperand);
    }

    if (text[index + 1] == '(') {
        const std::size_t close = FindClosing(text, index + 1);
        right = EvaluateGroup(text, index + 1, close, table, count);
        Remove(text, index + 2, close - index - 1);
    } else if (OperandChar::Contains(text[index + 1])) {
        right = OperandValue(text[index + 1], table, count);
    } else {
        Fail(Message::NoRightOperand);
    }
}

bool Evaluate(char* text, VariableTable table, std::size_t count) {
    ReduceNegations(text, table, count);
    ReduceLevel(text, "&", table, count);
    ReduceLevel(text, "|^", table, count);
    ReduceLevel(text, ">", table, count);
    ReduceLevel(text, "=", table, count);
    return EvaluateResidue(text, table, count);
}
