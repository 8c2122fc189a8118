#pragma once
// A compiled expression's code as a value the analyses rewrite: specialised
// on one column with its constants folded, copies merged and dead code
// dropped, combined with another, run on words of rows, and compared. This is
// how the answers avoid running the code on every row: fixing a few columns
// usually decides much of an expression. Merging copies is the
// structural hashing of and-inverter graphs (A. Kuehlmann, V. Paruthi, F.
// Krohm and M. K. Ganai, "Robust Boolean reasoning for equivalence checking
// and functional property verification", IEEE Trans. CAD 21(12), 2002): an
// expression compared with a copy of itself is decided before any row is
// looked at, and a part repeated in one is worked out once.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/compiler.h"

// Nodes as the compiled expression's: 0 false, 1 true, 2 + k column k, then
// one per instruction, in order; every instruction is live, operands before
// uses. A code as made (by Of or Combine) has no instruction twice, a
// commutative operator's operands in either order counting as the same;
// specialising it may leave copies. highColumns is not kept (always 0).
struct Code {
    std::vector<Instruction> instructions;
    std::uint32_t result = 0;
    std::uint32_t reads = 0;  // bit k: column k is an operand

    bool Constant() const { return result < 2; }
};

// A code without the negation that may end it, for finding a code or its
// negation among those met before; hash is of code and result.
struct CodeKey {
    std::span<const Instruction> instructions;
    std::uint32_t result;
    bool negated;
    std::uint64_t hash = 0;

    static std::uint64_t HashOf(std::span<const Instruction> code, std::uint32_t result);
    bool SameCode(const CodeKey& other) const;
};

// Rewrites codes over a fixed number of columns; holds the scratch space.
class CodeRewriter {
public:
    explicit CodeRewriter(std::size_t variables);

    Code Of(const CompiledExpression& expression);
    // The code of left op right, the two over the same columns.
    Code Combine(Op op, const Code& left, const Code& right);
    // from with column fixed to value, into to (which must not be from).
    void Specialise(const Code& from, std::size_t column, bool value, Code& to);
    CodeKey KeyOf(const Code& code) const;

    // Runs code on words of rows: in each, lane i gives column lowColumns[j]
    // bit j of i (j < 6), and word w gives column lowColumns[6 + j] bit j of w;
    // every other column false. Up to ChunkWords words at a time.
    static constexpr std::size_t ChunkWords = 8;
    void Run(const Code& code, std::span<const std::uint8_t> lowColumns, std::uint64_t firstWord,
             std::uint64_t* out);
    // The code's value on one assignment (bit k: column k).
    bool ValueAt(const Code& code, std::uint32_t assignment);

    std::size_t Variables() const { return variables_; }

private:
    static constexpr std::uint32_t NoNode = ~std::uint32_t{0};
    // from with node fixed (unless NoNode) to value, into to.
    void Rewrite(const Code& from, std::uint32_t fixed, bool value, Code& to);
    std::uint32_t Fold(Op op, std::uint32_t left, std::uint32_t right, Code& to);
    std::uint32_t Negation(std::uint32_t node, Code& to);
    // What node negates, when it is a negation in code.
    std::optional<std::uint32_t> Negated(std::uint32_t node, const Code& code) const;
    // The node of op on left and right in to: when merging, the instruction
    // already there that computes it, if any; else a new one.
    std::uint32_t Emit(Op op, std::uint32_t left, std::uint32_t right, Code& to);
    // Forgets the instructions Emit knows, for a code of about size.
    void StartEmitting(std::size_t size);
    // Where in emitted_ in is, or the free slot it would take.
    std::size_t SlotOf(const Instruction& in, const Code& to) const;
    void DropDead(Code& code);
    // The node map for a rewrite of code: each column and constant itself.
    std::uint32_t* Nodes(const Code& code);
    void Compute(const Code& code);

    std::size_t variables_;
    std::uint32_t firstInstruction_;
    std::vector<std::uint32_t> renumbered_;  // per node of the code rewritten
    std::vector<std::uint8_t> live_;
    // While merging, the instructions of the code being written by open
    // addressing: 1 + an instruction's index, 0 where free; at most half full.
    std::vector<std::uint32_t> emitted_;
    bool merging_ = false;
    std::vector<std::uint64_t> lanes_;  // ChunkWords per node
};
