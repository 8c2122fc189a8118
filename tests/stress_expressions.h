#pragma once
// Pairs of large expressions that take the answers' shortcuts apart: 12 to 25
// variables (fewer when asked), some used again and again, long chains of one
// operator, sub-expressions written again (negated or not, chosen by a
// variable), constants, deep brackets, every operator in every spelling, at
// most 1000 characters each. The second expression of a pair is a copy, a
// rewriting that says the same in other operators and orders, or the first
// with one literal changed.

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>

// Where the generator's decisions come from.
class Choices {
public:
    virtual ~Choices() = default;
    // A number below n (n > 0).
    virtual unsigned Pick(unsigned n) = 0;
};

class SeededChoices final : public Choices {
public:
    explicit SeededChoices(std::uint32_t seed) : random_(seed) {}
    unsigned Pick(unsigned n) override { return static_cast<unsigned>(random_() % n); }

private:
    std::mt19937 random_;
};

// A fuzzer's bytes, two to a decision; once they run out, a generator seeded
// by them, so that a short input still makes a whole expression.
class ByteChoices final : public Choices {
public:
    explicit ByteChoices(std::span<const std::uint8_t> bytes);
    unsigned Pick(unsigned n) override;

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t next_ = 0;
    std::mt19937 rest_;
};

enum class Relation { Copy, Rewriting, OneLiteralChanged };

struct StressPair {
    std::string expression;
    std::string other;
    Relation relation;
};

// A pair over `variables` distinct variables (1 to 25) in the expression.
StressPair GenerateStressPair(Choices& choices, int variables);

const char* RelationName(Relation relation);
