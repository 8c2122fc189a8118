/*
 * Computes the truth value of a normalised expression by handing its text to the shared reduction
 * algorithm through an adapter whose values are plain bools. Results are written back into the
 * text as operand characters, so the caller's buffer is working storage and is used up. A
 * bracketed group goes back through Evaluate on a copy, so nesting becomes recursion with one heap
 * block per level.
 */
#include "engine/evaluator.h"

#include <cstring>

#include "engine/memory.h"
#include "engine/reduction.h"

namespace {
// The text as the user's characters: every reduction writes 'T' or 'F'.
class CharText {
public:
    using Value = bool;

    CharText(char* text, VariableTable bindings, std::size_t variables)
        : text_(text), bindings_(bindings), variables_(variables) {}

    char At(std::size_t i) const { return text_[i]; }

    // The moved tail includes the terminating NUL, so the text stays a valid string: removing 2
    // characters at 1 from "T&F" leaves "T".
    void Remove(std::size_t position, std::size_t length) {
        char* gap = text_ + position;
        std::memmove(gap, gap + length, std::strlen(gap + length) + 1);
    }

    bool Operand(std::size_t i) const {
        const char operand = text_[i];
        if (operand == OperandChar::False) return false;
        if (operand == OperandChar::True) return true;
        for (std::size_t k = 0; k < variables_; ++k) {
            if (bindings_[k].letter == operand) return bindings_[k].value != 0;
        }
        reduction::Fail(Message::VariableNotFound);
    }

    void Put(std::size_t i, bool value) { text_[i] = OperandChar::Of(value); }

    static bool Not(bool value) { return !value; }

    static bool Apply(char op, bool left, bool right) {
        switch (op) {
            case '&': return left && right;
            case '|': return left || right;
            case '^': return left != right;
            case '>': return !left || right;
            default: return left == right;  // '='
        }
    }

    // The faithful evaluator knows nothing of where the text was typed.
    static TypedSpan Where(std::size_t, std::size_t) { return {}; }
    static TypedSpan Whole() { return {}; }

    // On a copy of the inside, as a group is a text of its own.
    bool Group(std::size_t open, std::size_t close) const {
        // Counts only what lies between the brackets: for "(A&B)" at 0 to 4 it is 3, and the extra
        // element allocated holds the NUL.
        const std::size_t length = close - open - 1;
        Block<char> copy = AllocateArray<char>(length + 1);
        if (!copy) reduction::Fail(Message::NotEnoughMemory);
        std::memcpy(copy.get(), text_ + open + 1, length);
        copy[length] = '\0';
        // The inner call rewrites only the copy, which is released on return or when an exception
        // passes through.
        return Evaluate(copy.get(), bindings_, variables_);
    }

private:
    char* text_;
    VariableTable bindings_;
    std::size_t variables_;
};
}  // namespace

bool Evaluate(char* text, VariableTable bindings, std::size_t variables) {
    CharText chars(text, bindings, variables);
    return reduction::Reduce(chars);
}
