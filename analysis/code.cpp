#include "analysis/code.h"

#include <algorithm>

std::uint64_t CodeKey::HashOf(std::span<const Instruction> code, std::uint32_t result) {
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ result;
    for (const Instruction& in : code) {
        hash ^= static_cast<std::uint64_t>(in.op) | std::uint64_t{in.left} << 8 | std::uint64_t{in.right} << 36;
        hash *= 0x100000001B3ull;
        hash ^= hash >> 29;
    }
    return hash;
}

bool CodeKey::SameCode(const CodeKey& other) const {
    return result == other.result &&
           std::equal(instructions.begin(), instructions.end(), other.instructions.begin(), other.instructions.end());
}

CodeRewriter::CodeRewriter(std::size_t variables)
    : variables_(variables), firstInstruction_(static_cast<std::uint32_t>(2 + variables)) {}

Code CodeRewriter::Of(const CompiledExpression& expression) {
    Code compiled;
    compiled.instructions.assign(expression.Code().begin(), expression.Code().end());
    for (Instruction& in : compiled.instructions) in.highColumns = 0;
    compiled.result = expression.ResultNode();
    Code code;
    Rewrite(compiled, NoNode, false, code);
    return code;
}

// Both codes one after the other, and op on their results, rewritten as one:
// what they share is merged.
Code CodeRewriter::Combine(Op op, const Code& left, const Code& right) {
    Code both = left;
    const std::uint32_t shift = static_cast<std::uint32_t>(left.instructions.size());
    const auto moved = [&](std::uint32_t n) { return n >= firstInstruction_ ? n + shift : n; };
    for (Instruction in : right.instructions) {
        in.left = moved(in.left);
        in.right = moved(in.right);
        both.instructions.push_back(in);
    }
    both.instructions.push_back({op, 0, left.result, moved(right.result)});
    both.result = firstInstruction_ + static_cast<std::uint32_t>(both.instructions.size() - 1);
    Code combined;
    Rewrite(both, NoNode, false, combined);
    return combined;
}

void CodeRewriter::Specialise(const Code& from, std::size_t column, bool value, Code& to) {
    Rewrite(from, static_cast<std::uint32_t>(2 + column), value, to);
}

void CodeRewriter::Rewrite(const Code& from, std::uint32_t fixed, bool value, Code& to) {
    // node[n]: what node n of from is in to.
    std::uint32_t* node = Nodes(from);
    if (fixed != NoNode) node[fixed] = value;
    to.instructions.clear();
    to.reads = 0;
    // Copies are merged when a code is made; specialising one seldom makes
    // new ones, and looking for them would cost more than they save.
    merging_ = fixed == NoNode;
    if (merging_) StartEmitting(from.instructions.size());
    // Every instruction of from is used, so the code stays without dead
    // instructions unless a fold drops one as an operand.
    bool dropped = false;
    for (std::size_t i = 0; i < from.instructions.size(); ++i) {
        const Instruction& in = from.instructions[i];
        const std::uint32_t left = node[in.left];
        const std::uint32_t right = node[in.right];
        std::uint32_t& folded = node[firstInstruction_ + i];
        // Most instructions of a specialised code read nothing that changed:
        // they are copied. The first rewrite of a code folds its negations.
        if (fixed != NoNode && left >= 2 && right >= 2 &&
            (in.op == Op::Not ? !Negated(left, to) : left != right)) {
            folded = Emit(in.op, left, right, to);
            if (left < firstInstruction_) to.reads |= std::uint32_t{1} << (left - 2);
            if (right < firstInstruction_) to.reads |= std::uint32_t{1} << (right - 2);
            continue;
        }
        const std::size_t before = to.instructions.size();
        folded = Fold(in.op, left, right, to);
        const Instruction* emitted = to.instructions.size() > before ? &to.instructions.back() : nullptr;
        for (const std::uint32_t n : {left, right}) {
            dropped |= n >= firstInstruction_ && n != folded && !(emitted && (emitted->left == n || emitted->right == n));
        }
        if (emitted) {
            for (const std::uint32_t n : {emitted->left, emitted->right}) {
                if (n >= 2 && n < firstInstruction_) to.reads |= std::uint32_t{1} << (n - 2);
            }
        }
    }
    to.result = node[from.result];
    if (dropped || fixed == NoNode) {
        DropDead(to);
    } else if (to.result >= 2 && to.result < firstInstruction_) {
        to.reads |= std::uint32_t{1} << (to.result - 2);
    }
}

std::uint32_t* CodeRewriter::Nodes(const Code& code) {
    renumbered_.resize(firstInstruction_ + code.instructions.size());
    for (std::uint32_t n = 0; n < firstInstruction_; ++n) renumbered_[n] = n;
    return renumbered_.data();
}

CodeKey CodeRewriter::KeyOf(const Code& code) const {
    const std::span<const Instruction> all = code.instructions;
    if (!all.empty() && code.result == firstInstruction_ + all.size() - 1 && all.back().op == Op::Not) {
        const std::span<const Instruction> inner = all.first(all.size() - 1);
        return {inner, all.back().left, true, CodeKey::HashOf(inner, all.back().left)};
    }
    return {all, code.result, false, CodeKey::HashOf(all, code.result)};
}

namespace {
// What a binary operator gives when an operand is a constant, or both are one node.
enum class Gives : std::uint8_t { False, True, Left, Right, NotLeft, NotRight };

// The identities of one operator. A negated operand goes into the operator
// that says the same of the node it negates: !x op y is x notLeft y, and
// x op !y is x notRight y, or y notRight x where the negated one must come
// first (rightFirst).
struct Identities {
    Gives leftFalse, leftTrue, rightFalse, rightTrue, same;
    std::optional<Op> notLeft, notRight;
    bool rightFirst = false;
};

constexpr Identities IdentitiesOf(Op op) {
    using enum Gives;
    switch (op) {
        case Op::And: return {False, Right, False, Left, Right, Op::AndNot, Op::AndNot, true};
        case Op::Or: return {Right, True, Left, True, Right, Op::Implies, Op::Implies, true};
        case Op::Xor: return {Right, NotRight, Left, NotLeft, False, Op::Equals, Op::Equals};
        case Op::Equals: return {NotRight, Right, NotLeft, Left, True, Op::Xor, Op::Xor};
        case Op::Implies: return {True, Right, NotLeft, True, True, Op::Or, std::nullopt};
        case Op::AndNot: return {Right, False, False, NotLeft, False, Op::And, std::nullopt};
        case Op::Not: break;  // not binary
    }
    return {False, False, False, False, False, std::nullopt, std::nullopt};
}
}  // namespace

std::uint32_t CodeRewriter::Negation(std::uint32_t node, Code& to) {
    if (node < 2) return 1 - node;
    if (const std::optional<std::uint32_t> inner = Negated(node, to)) return *inner;
    return Emit(Op::Not, node, node, to);
}

// The node of op on two nodes of to, emitting an instruction only when no
// constant, equal or negated operand decides it.
std::uint32_t CodeRewriter::Fold(Op op, std::uint32_t left, std::uint32_t right, Code& to) {
    if (op == Op::Not) return Negation(left, to);
    const Identities rule = IdentitiesOf(op);
    const auto give = [&](Gives gives) -> std::uint32_t {
        switch (gives) {
            case Gives::False: return 0;
            case Gives::True: return 1;
            case Gives::Left: return left;
            case Gives::Right: return right;
            case Gives::NotLeft: return Negation(left, to);
            case Gives::NotRight: return Negation(right, to);
        }
        return 0;
    };
    if (left < 2) return give(left ? rule.leftTrue : rule.leftFalse);
    if (right < 2) return give(right ? rule.rightTrue : rule.rightFalse);
    if (left == right) return give(rule.same);
    if (const std::optional<std::uint32_t> inner = Negated(left, to); inner && rule.notLeft) {
        return Fold(*rule.notLeft, *inner, right, to);
    }
    if (const std::optional<std::uint32_t> inner = Negated(right, to); inner && rule.notRight) {
        return rule.rightFirst ? Fold(*rule.notRight, *inner, left, to) : Fold(*rule.notRight, left, *inner, to);
    }
    return Emit(op, left, right, to);
}

std::optional<std::uint32_t> CodeRewriter::Negated(std::uint32_t node, const Code& code) const {
    if (node < firstInstruction_) return std::nullopt;
    const Instruction& in = code.instructions[node - firstInstruction_];
    return in.op == Op::Not ? std::optional(in.left) : std::nullopt;
}

namespace {
bool Commutes(Op op) { return op == Op::And || op == Op::Or || op == Op::Xor || op == Op::Equals; }
}  // namespace

void CodeRewriter::StartEmitting(std::size_t size) {
    std::size_t slots = 64;
    while (slots < 4 * size) slots *= 2;
    emitted_.assign(slots, 0);
}

std::size_t CodeRewriter::SlotOf(const Instruction& in, const Code& to) const {
    const std::size_t mask = emitted_.size() - 1;
    std::uint64_t hash = (std::uint64_t{in.left} << 32 | in.right) * 0x9E3779B97F4A7C15ull;
    hash ^= static_cast<std::uint64_t>(in.op) * 0xC2B2AE3D27D4EB4Full;
    std::size_t slot = static_cast<std::size_t>(hash >> 32) & mask;
    while (emitted_[slot] && !(to.instructions[emitted_[slot] - 1] == in)) slot = (slot + 1) & mask;
    return slot;
}

std::uint32_t CodeRewriter::Emit(Op op, std::uint32_t left, std::uint32_t right, Code& to) {
    if (Commutes(op) && left > right) std::swap(left, right);
    const Instruction wanted{op, 0, left, right};
    if (merging_) {
        if (2 * (to.instructions.size() + 1) > emitted_.size()) {
            // Fuller than planned: again at twice the size, with what is there.
            emitted_.assign(2 * emitted_.size(), 0);
            for (std::uint32_t i = 0; i < to.instructions.size(); ++i) emitted_[SlotOf(to.instructions[i], to)] = i + 1;
        }
        const std::size_t slot = SlotOf(wanted, to);
        if (emitted_[slot]) return firstInstruction_ + emitted_[slot] - 1;
        emitted_[slot] = static_cast<std::uint32_t>(to.instructions.size() + 1);
    }
    to.instructions.push_back(wanted);
    return firstInstruction_ + static_cast<std::uint32_t>(to.instructions.size() - 1);
}

// Keeps the instructions the result reads, in order, and notes the columns
// they read.
void CodeRewriter::DropDead(Code& code) {
    const std::size_t size = code.instructions.size();
    live_.assign(size, 0);
    code.reads = 0;
    const auto use = [&](std::uint32_t n) {
        if (n >= firstInstruction_) {
            live_[n - firstInstruction_] = 1;
        } else if (n >= 2) {
            code.reads |= std::uint32_t{1} << (n - 2);
        }
    };
    use(code.result);
    for (std::size_t i = size; i-- > 0;) {
        if (!live_[i]) continue;
        use(code.instructions[i].left);
        use(code.instructions[i].right);
    }
    std::uint32_t* node = Nodes(code);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (!live_[i]) continue;
        Instruction in = code.instructions[i];
        in.left = node[in.left];
        in.right = node[in.right];
        code.instructions[kept] = in;
        node[firstInstruction_ + i] = firstInstruction_ + static_cast<std::uint32_t>(kept++);
    }
    code.instructions.resize(kept);
    code.result = node[code.result];
}

void CodeRewriter::Run(const Code& code, std::span<const std::uint8_t> lowColumns, std::uint64_t firstWord,
                       std::uint64_t* out) {
    lanes_.resize((firstInstruction_ + code.instructions.size()) * ChunkWords);
    std::fill_n(lanes_.begin(), firstInstruction_ * ChunkWords, std::uint64_t{0});
    std::fill_n(lanes_.begin() + ChunkWords, ChunkWords, ~std::uint64_t{0});
    for (std::size_t j = 0; j < lowColumns.size(); ++j) {
        std::uint64_t* lanes = &lanes_[(2 + lowColumns[j]) * ChunkWords];
        for (std::uint64_t w = 0; w < ChunkWords; ++w) {
            lanes[w] = j < 6 ? LowColumnLanes[j] : 0 - (((firstWord + w) >> (j - 6)) & 1);
        }
    }
    Compute(code);
    std::copy_n(&lanes_[code.result * ChunkWords], ChunkWords, out);
}

bool CodeRewriter::ValueAt(const Code& code, std::uint32_t assignment) {
    lanes_.resize((firstInstruction_ + code.instructions.size()) * ChunkWords);
    for (std::uint32_t n = 0; n < firstInstruction_; ++n) {
        const bool on = n == 1 || (n >= 2 && ((assignment >> (n - 2)) & 1));
        std::fill_n(&lanes_[n * ChunkWords], ChunkWords, on ? ~std::uint64_t{0} : 0);
    }
    Compute(code);
    return lanes_[code.result * ChunkWords] & 1;
}

void CodeRewriter::Compute(const Code& code) {
    const auto lanesOf = [&](std::uint32_t n) { return &lanes_[n * ChunkWords]; };
    for (std::size_t i = 0; i < code.instructions.size(); ++i) {
        const Instruction& in = code.instructions[i];
        const std::uint64_t* left = lanesOf(in.left);
        const std::uint64_t* right = lanesOf(in.right);
        std::uint64_t* out = lanesOf(firstInstruction_ + static_cast<std::uint32_t>(i));
        for (std::size_t w = 0; w < ChunkWords; ++w) out[w] = ::Compute(in.op, left[w], right[w]);
    }
}
