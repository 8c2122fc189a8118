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

#include "engine/memory.h"
#include "engine/operand.h"

enum class Op : std::uint8_t { Not, And, Or, Xor, Implies, Equals };

// Node numbers: 0 is false, 1 true, 2 + k the k-th binding's variable, and
// then one node per instruction, in order.
struct Instruction {
    Op op;
    bool varying;  // depends on a variable of column 6 or later
    std::uint32_t left;
    std::uint32_t right;  // unused by Not
};

class CompiledExpression {
public:
    // Compiles text (consumed, like Evaluate's) over the count bindings of table.
    // Throws MalformedException; "There is not enough memory available." when
    // one of its blocks is refused.
    static CompiledExpression Compile(char* text, VariableTable table, std::size_t count);

    // The values of the 64 assignments of a block: in lane i, column k < 6 has
    // bit k of i, and column k >= 6 bit k - 6 of block. Lanes past the table's
    // last row (fewer than 6 variables) are to be ignored.
    std::uint64_t Run(std::uint64_t block);

    std::size_t Size() const { return size_; }

private:
    CompiledExpression() = default;

    std::size_t variables_ = 0;
    Block<Instruction> code_;
    std::size_t size_ = 0;
    std::uint32_t result_ = 0;
    Block<std::uint64_t> lanes_;  // one word per node
    bool primed_ = false;         // the nodes that no block changes are computed

    friend class ProgramText;
};
