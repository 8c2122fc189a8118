#include "engine/compiler.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "engine/reduction.h"

// The text with an expression node beside each character: a reduced operand is
// written as 'T' with its node, so that the algorithm sees an operand there.
// With spans, each character also has the place it was typed at, and a reduced
// operand's is all it was reduced from.
class ProgramText {
public:
    using Value = std::uint32_t;

    ProgramText(char* chars, std::int32_t* nodes, TypedSpan* spans, TypedSpan whole, VariableTable bindings,
                std::size_t variables, CompiledExpression& program)
        : chars_(chars), nodes_(nodes), spans_(spans), whole_(whole), bindings_(bindings),
          variables_(variables), program_(program) {}

    char At(std::size_t i) const { return chars_[i]; }

    // What a reduction removes is what the character before it was reduced from.
    void Remove(std::size_t position, std::size_t length) {
        const std::size_t tail = std::strlen(chars_ + position + length) + 1;
        std::memmove(chars_ + position, chars_ + position + length, tail);
        std::memmove(nodes_ + position, nodes_ + position + length, tail * sizeof *nodes_);
        if (!spans_) return;
        if (position > 0) spans_[position - 1] = Joined(spans_[position - 1], spans_[position + length - 1]);
        std::memmove(spans_ + position, spans_ + position + length, tail * sizeof *spans_);
    }

    TypedSpan Where(std::size_t first, std::size_t last) const {
        return spans_ ? Joined(spans_[first], spans_[last]) : TypedSpan{};
    }
    TypedSpan Whole() const { return whole_; }

    Value Operand(std::size_t i) const {
        if (nodes_[i] >= 0) return static_cast<Value>(nodes_[i]);
        const char operand = chars_[i];
        if (operand == OperandChar::False) return 0;
        if (operand == OperandChar::True) return 1;
        for (std::size_t k = 0; k < variables_; ++k) {
            if (bindings_[k].letter == operand) return static_cast<Value>(2 + k);
        }
        reduction::Fail(Message::VariableNotFound, Where(i, i));
    }

    // Only an operation's value is put, so with spans each put is a step.
    void Put(std::size_t i, Value value) {
        chars_[i] = OperandChar::True;
        nodes_[i] = static_cast<std::int32_t>(value);
        if (spans_) program_.steps_[program_.stepCount_++] = {value, spans_[i]};
    }

    Value Not(Value operand) { return Emit(Op::Not, operand, operand); }

    Value Apply(char op, Value left, Value right) {
        switch (op) {
            case '&': return Emit(Op::And, left, right);
            case '|': return Emit(Op::Or, left, right);
            case '^': return Emit(Op::Xor, left, right);
            case '>': return Emit(Op::Implies, left, right);
            default: return Emit(Op::Equals, left, right);
        }
    }

    // On a copy of the inside, characters and nodes, as the evaluator does.
    Value Group(std::size_t open, std::size_t close) {
        const std::size_t length = close - open - 1;
        Block<char> chars = AllocateArray<char>(length + 1);
        if (!chars) throw std::bad_alloc();
        Block<std::int32_t> nodes = AllocateArray<std::int32_t>(length + 1);
        if (!nodes) throw std::bad_alloc();
        std::memcpy(chars.get(), chars_ + open + 1, length);
        chars[length] = '\0';
        std::memcpy(nodes.get(), nodes_ + open + 1, length * sizeof *nodes_);
        nodes[length] = -1;
        Block<TypedSpan> spans;
        if (spans_) {
            spans = AllocateArray<TypedSpan>(length + 1);
            if (!spans) throw std::bad_alloc();
            std::memcpy(spans.get(), spans_ + open + 1, (length + 1) * sizeof *spans_);
        }
        ProgramText inside(chars.get(), nodes.get(), spans.get(), Where(open, close), bindings_, variables_,
                           program_);
        return reduction::Reduce(inside);
    }

private:
    std::uint32_t HighColumns(Value node) const {
        if (node < 2) return 0;
        if (node < 2 + program_.variables_) return node - 2 >= 6 ? 1u << (node - 2 - 6) : 0;
        return program_.code_[node - 2 - program_.variables_].highColumns;
    }

    // Every reduction removes at least one character of the text, so the code
    // never outgrows the text's length.
    Value Emit(Op op, Value left, Value right) {
        program_.code_[program_.size_] = {op, HighColumns(left) | HighColumns(right), left, right};
        return static_cast<Value>(2 + program_.variables_ + program_.size_++);
    }

    char* chars_;
    std::int32_t* nodes_;
    TypedSpan* spans_;
    TypedSpan whole_;
    VariableTable bindings_;
    std::size_t variables_;
    CompiledExpression& program_;
};

CompiledExpression CompiledExpression::Compile(char* text, VariableTable bindings, std::size_t variables,
                                               const TypedSpan* origins) {
    const std::size_t length = std::strlen(text);
    CompiledExpression program;
    program.variables_ = variables;
    program.code_ = AllocateArray<Instruction>(length + 1);
    if (!program.code_) throw std::bad_alloc();
    program.lanes_ = AllocateArray<std::uint64_t>(2 + variables + length + 1);
    if (!program.lanes_) throw std::bad_alloc();
    Block<std::int32_t> nodes = AllocateArray<std::int32_t>(length + 1);
    if (!nodes) throw std::bad_alloc();
    for (std::size_t i = 0; i <= length; ++i) nodes[i] = -1;
    Block<TypedSpan> spans;
    if (origins) {
        spans = AllocateArray<TypedSpan>(length + 1);
        program.steps_ = AllocateArray<Step>(length + 1);
        if (!spans || !program.steps_) throw std::bad_alloc();
        std::copy_n(origins, length + 1, spans.get());
    }
    const TypedSpan all = origins ? Joined(origins[0], origins[length]) : TypedSpan{};

    ProgramText whole(text, nodes.get(), spans.get(), all, bindings, variables, program);
    program.result_ = reduction::Reduce(whole);
    program.OrderByChange();
    return program;
}

CompiledExpression CompiledExpression::Copy() const {
    CompiledExpression copy;
    copy.variables_ = variables_;
    copy.size_ = size_;
    copy.result_ = result_;
    copy.code_ = AllocateArray<Instruction>(size_ + 1);
    copy.lanes_ = AllocateArray<std::uint64_t>(2 + variables_ + size_);
    if (!copy.code_ || !copy.lanes_) throw std::bad_alloc();
    std::copy_n(code_.get(), size_, copy.code_.get());
    std::copy(std::begin(firstChanging_), std::end(firstChanging_), copy.firstChanging_);
    if (stepCount_) {
        copy.steps_ = AllocateArray<Step>(stepCount_);
        if (!copy.steps_) throw std::bad_alloc();
        std::copy_n(steps_.get(), stepCount_, copy.steps_.get());
        copy.stepCount_ = stepCount_;
    }
    return copy;
}

namespace {
// The lowest high column an instruction depends on; 32 when none.
int Level(const Instruction& in) { return in.highColumns ? std::countr_zero(in.highColumns) : 32; }
}  // namespace

void CompiledExpression::OrderByChange() {
    // An instruction's level is never above its operands' (its columns are
    // theirs together), so by falling level, in the compiled order within a
    // level, every operand still comes before its use.
    std::uint32_t before[Levels + 1] = {};  // instructions of a higher level
    for (std::size_t i = 0; i < size_; ++i) ++before[Level(code_[i])];
    std::uint32_t next[Levels];
    std::uint32_t start = 0;
    for (int level = Levels - 1; level >= 0; --level) {
        next[level] = start;
        start += before[level];
    }
    for (int h = 0; h < Levels; ++h) firstChanging_[h] = next[h];

    Block<std::uint32_t> moved = AllocateArray<std::uint32_t>(size_ + 1);
    Block<Instruction> ordered = AllocateArray<Instruction>(size_ + 1);
    if (!moved || !ordered) throw std::bad_alloc();
    for (std::size_t i = 0; i < size_; ++i) moved[i] = next[Level(code_[i])]++;

    const std::uint32_t first = static_cast<std::uint32_t>(2 + variables_);
    auto renumber = [&](std::uint32_t node) { return node < first ? node : first + moved[node - first]; };
    for (std::size_t i = 0; i < size_; ++i) {
        Instruction in = code_[i];
        in.left = renumber(in.left);
        in.right = renumber(in.right);
        ordered[moved[i]] = in;
    }
    result_ = renumber(result_);
    for (std::size_t s = 0; s < stepCount_; ++s) steps_[s].node = renumber(steps_[s].node);
    code_ = std::move(ordered);
}

std::uint64_t CompiledExpression::Run(std::uint64_t block) {
    std::uint64_t* lanes = lanes_.get();
    lanes[0] = 0;
    lanes[1] = ~0ull;
    for (std::size_t k = 0; k < variables_; ++k) {
        lanes[2 + k] = k < 6 ? LowColumnLanes[k] : 0 - ((block >> (k - 6)) & 1);
    }
    // After the first block only the tail that the changed columns reach.
    const std::uint64_t changed = block ^ shown_;
    std::size_t i = 0;
    if (primed_) i = changed ? firstChanging_[std::bit_width(changed) - 1] : size_;
    std::uint64_t* out = lanes + 2 + variables_;
    for (; i < size_; ++i) {
        const Instruction& in = code_[i];
        out[i] = Compute(in.op, lanes[in.left], lanes[in.right]);
    }
    primed_ = true;
    shown_ = block;
    return lanes[result_];
}
