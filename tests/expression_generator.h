#pragma once
// Random expression texts as a user might type them, for comparing the fast
// builder with the faithful one: valid ones in every spelling, and broken ones.

#include <cstdint>
#include <random>
#include <string>

class ExpressionGenerator {
public:
    // Texts over the first `variables` of "ABCDEGHIJKLMNOPQRSUVWXYZ[".
    ExpressionGenerator(std::uint32_t seed, int variables);

    // A well-formed expression of about the given depth, spelt with symbols,
    // keywords and aliases in any case, with spaces and redundant brackets.
    std::string Valid(int depth);

    // A valid expression with a few characters deleted, doubled or replaced.
    std::string Broken(int depth);

private:
    int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    std::string Operand(int depth);
    std::string Letter();
    std::string Spaced(const std::string& word);

    std::mt19937 random_;
    int variables_;
};
