#pragma once
// An expression compiled once into straight-line code that evaluates 64
// assignments at a time, one per bit of a 64-bit word.
//
// The compiler runs the evaluator's own algorithm (see reduction.h) with
// expression nodes for values, so a text fails to compile exactly when
// Evaluate fails on it, with the same message; and for every assignment the
// compiled code gives the value Evaluate gives.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/memory.h"
#include "engine/operand.h"
#include "engine/typed_span.h"

// AndNot (not left, and right) is never compiled: the analyses' rewrites of
// the code use it to fold a negation into the instruction that reads it.
enum class Op : std::uint8_t { Not, And, Or, Xor, Implies, Equals, AndNot };

// Node numbers: 0 is false, 1 true, 2 + k the k-th binding's variable, and
// then one node per instruction, in order.
struct Instruction {
    Op op;
    // The columns from 6 on that it depends on, bit k - 6 for column k: a block
    // recomputes it only when one of them changed since the block before.
    std::uint32_t highColumns;
    std::uint32_t left;
    std::uint32_t right;  // unused by Not
    bool operator==(const Instruction&) const = default;
};

// Lane i of column k < 6 holds bit k of i.
inline constexpr std::uint64_t LowColumnLanes[6] = {
    0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull, 0xF0F0F0F0F0F0F0F0ull,
    0xFF00FF00FF00FF00ull, 0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull,
};

// One instruction on 64 lanes at once.
inline std::uint64_t Compute(Op op, std::uint64_t left, std::uint64_t right) {
    switch (op) {
        case Op::Not: return ~left;
        case Op::And: return left & right;
        case Op::Or: return left | right;
        case Op::Xor: return left ^ right;
        case Op::Implies: return ~left | right;
        case Op::Equals: return ~(left ^ right);
        default: return ~left & right;
    }
}

// One operation the evaluator performs, a '!' or a binary operator's
// application: the node of its value and the sub-expression it computes, as
// typed (its operands, and the brackets of a group it reduced, included).
struct Step {
    std::uint32_t node;
    TypedSpan span;
};

class CompiledExpression {
public:
    // Compiles text (consumed, like Evaluate's) over the first `variables` of bindings.
    // Throws MalformedException with the text's message, std::bad_alloc when
    // one of its blocks is refused. With the origins of the text's characters
    // (the normaliser's, one per character and one for the end), the message
    // says where it is, and the code keeps its steps.
    static CompiledExpression Compile(char* text, VariableTable bindings, std::size_t variables,
                                      const TypedSpan* origins = nullptr);

    // The same code with lanes of its own, for another thread to run. Throws
    // std::bad_alloc when a block is refused.
    CompiledExpression Copy() const;

    // The values of the 64 assignments of a block: in lane i, column k < 6 has
    // bit k of i, and column k >= 6 bit k - 6 of block. Lanes past the table's
    // last row (fewer than 6 variables) are to be ignored.
    std::uint64_t Run(std::uint64_t block);

    // The code itself, for analyses that rewrite it: every operand comes
    // before its use; nodes are numbered as above.
    std::span<const Instruction> Code() const { return {code_.get(), size_}; }
    std::uint32_t ResultNode() const { return result_; }
    std::size_t Variables() const { return variables_; }

    // Every operation in the evaluator's order, the result's own last; empty
    // unless compiled with origins, or for a text with no operation.
    std::span<const Step> Steps() const { return {steps_.get(), stepCount_}; }
    // A node's 64 lanes as the last Run left them.
    std::uint64_t NodeLanes(std::uint32_t node) const { return lanes_[node]; }

private:
    CompiledExpression() = default;

    // Puts the code in the order of how often it changes, least often first,
    // so that each block recomputes one tail of it.
    void OrderByChange();

    static constexpr int Levels = 33;  // lowest high column 0 to 31, or none

    std::size_t variables_ = 0;
    Block<Instruction> code_;
    std::size_t size_ = 0;
    std::uint32_t result_ = 0;
    Block<std::uint64_t> lanes_;  // one word per node
    Block<Step> steps_;
    std::size_t stepCount_ = 0;
    bool primed_ = false;         // every node is computed, for block shown_
    std::uint64_t shown_ = 0;
    // firstChanging_[h]: where the code starts that a change of high column h
    // or a lower one can reach.
    std::uint32_t firstChanging_[Levels] = {};

    friend class ProgramText;
};
