#include "expression_generator.h"

#include <cctype>

namespace {
const char Letters[] = "ABCDEGHIJKLMNOPQRSUVWXYZ[";

// Each binary operator and the ways a user may write it.
const char* const Spellings[][5] = {
    {"&", "AND", "and", "And", nullptr},
    {"|", "OR", "or", "oR", nullptr},
    {"^", "XOR", "xor", "Xor", nullptr},
    {">", "IMPLIES", "implies", "=>", "==>"},
    {"=", "EQUALS", "equals", "<=>", "<==>"},
};
}  // namespace

ExpressionGenerator::ExpressionGenerator(std::uint32_t seed, int variables)
    : random_(seed), variables_(variables) {}

std::string ExpressionGenerator::Letter() {
    const int pick = Pick(variables_ + 2);
    if (pick == variables_) return Pick(2) ? "T" : "t";
    if (pick == variables_ + 1) return Pick(2) ? "F" : "f";
    const char c = Letters[pick];
    return std::string(1, Pick(2) && c != '[' ? static_cast<char>(std::tolower(c)) : c);
}

std::string ExpressionGenerator::Spaced(const std::string& word) {
    const bool keyword = std::isalpha(static_cast<unsigned char>(word[0])) != 0;
    // A keyword must stand apart from letters, or it would read as variables.
    if (keyword || Pick(2)) return " " + word + " ";
    return word;
}

std::string ExpressionGenerator::Operand(int depth) {
    std::string operand;
    if (depth > 0 && Pick(3) == 0) {
        operand = "(" + Valid(depth - 1) + ")";
        if (Pick(4) == 0) operand = "(" + operand + ")";
    } else {
        operand = Letter();
    }
    switch (Pick(8)) {
        case 0: return "!" + operand;
        case 1: return "not " + operand;
        case 2: return "!!" + operand;  // dropped by the normaliser
        default: return operand;
    }
}

std::string ExpressionGenerator::Valid(int depth) {
    std::string text = Operand(depth);
    for (int n = Pick(4); n > 0; --n) {
        const auto& ways = Spellings[Pick(5)];
        int way = Pick(5);
        while (!ways[way]) way = Pick(5);
        text += Spaced(ways[way]) + Operand(depth);
    }
    return text;
}

std::string ExpressionGenerator::Broken(int depth) {
    static const char Pool[] = "()!&|^>=<TF ab%";
    std::string text = Valid(depth);
    for (int n = 1 + Pick(3); n > 0 && !text.empty(); --n) {
        const std::size_t at = static_cast<std::size_t>(Pick(static_cast<int>(text.size())));
        switch (Pick(3)) {
            case 0: text.erase(at, 1); break;
            case 1: text.insert(at, 1, text[at]); break;
            default: text[at] = Pool[Pick(sizeof Pool - 1)]; break;
        }
    }
    return text;
}
