#pragma once
// An independent precedence-climbing reader of a normalised expression that
// the language accepts: the usual reading of the operators, written apart
// from the evaluator's algorithm, to cross-check its values.

#include <cstddef>
#include <string_view>

// value(letter) gives each variable's value.
template <class Value>
class ReferenceParser {
public:
    ReferenceParser(std::string_view text, Value value) : text_(text), value_(value) {}
    bool Parse() { return Binary(4); }

private:
    static int Level(char op) {
        switch (op) {
            case '&': return 0;
            case '|': case '^': return 1;
            case '>': return 2;
            case '=': return 3;
            default: return -1;
        }
    }
    bool Binary(int level) {
        if (level < 0) return Unary();
        bool value = Binary(level - 1);
        while (at_ < text_.size() && Level(text_[at_]) == level) {
            const char op = text_[at_++];
            const bool right = Binary(level - 1);
            switch (op) {
                case '&': value = value && right; break;
                case '|': value = value || right; break;
                case '^': value = value != right; break;
                case '>': value = !value || right; break;
                default: value = value == right; break;
            }
        }
        return value;
    }
    bool Unary() {
        const char c = text_[at_++];
        if (c == '!') return !Unary();
        if (c == '(') {
            const bool value = Binary(4);
            ++at_;  // ')'
            return value;
        }
        if (c == 'T' || c == 'F') return c == 'T';
        return value_(c);
    }

    std::string_view text_;
    Value value_;
    std::size_t at_ = 0;
};
