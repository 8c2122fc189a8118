/*
 * Makes two texts of boolean expressions and records how the second relates to the first.
 * GenerateStressPair has a Builder make a graph with Root, gauges it with LiteralCount before
 * spelling it out, and then has Write walk the same graph again in the mode the relation calls
 * for. Each random decision is a call of Pick, so the same choices give the same pair, and adding
 * or moving one call shifts those after it.
 */
#include "stress_expressions.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

// All the bytes go into the seed, so equal input gives equal numbers even after the bytes run out.
// With empty input every pick comes from rest_.
ByteChoices::ByteChoices(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
    std::seed_seq seed(bytes.begin(), bytes.end());
    rest_.seed(seed);
}

// Takes two bytes, high byte first: 1 and 2 make 258, which for n = 100 gives 58. A single byte
// left over counts only in the seed. n must not be zero.
unsigned ByteChoices::Pick(unsigned n) {
    if (next_ + 2 > bytes_.size()) return static_cast<unsigned>(rest_() % n);
    const unsigned value = unsigned{bytes_[next_]} << 8 | bytes_[next_ + 1];
    next_ += 2;
    return value % n;
}

const char* RelationName(Relation relation) {
    switch (relation) {
        case Relation::Copy: return "a copy";
        case Relation::Rewriting: return "a rewriting";
        default: return "one literal changed";
    }
}

namespace {
// F and T are left out because they are the constants. A letter's place here is its bit in
// LettersUnder, so the 25 fit in 32 bits.
const char AllLetters[] = "ABCDEGHIJKLMNOPQRSUVWXYZ[";
constexpr std::size_t MaxLength = 1000;

// kids are indices into the Builder's nodes_, so they survive the vector's growth and one part can
// have several parents.
struct Node {
    enum class Kind { Variable, Constant, Not, Chain, Mixed } kind;
    char letter = 0;         // a variable's, or 'T' / 'F'
    std::vector<char> ops;   // a chain's one operator, or a mixed run's between each two
    std::vector<std::size_t> kids;
};

// Same still draws case, operator spelling and spare brackets afresh, so a copy can differ in its
// bytes. Rewrite also swaps in equivalent forms.
enum class Mode { Same, Rewrite, ChangeOneLiteral };

// An expression as a graph (a node may be written more than once) and the
// ways of writing it.
class Builder {
public:
    // A partial shuffle: step k brings a letter from place k or later into place k, so the chosen
    // letters are distinct. variables must be 1 to 25: more would exhaust the pool, and none would
    // leave hot_ empty.
    Builder(Choices& choices, int variables) : choices_(choices) {
        std::string pool = AllLetters;
        for (int k = 0; k < variables; ++k) {
            std::swap(pool[static_cast<std::size_t>(k)], pool[k + Pick(static_cast<unsigned>(pool.size() - k))]);
        }
        letters_ = pool.substr(0, static_cast<std::size_t>(variables));
        hot_ = letters_.substr(0, std::min<std::size_t>(letters_.size(), 1 + Pick(4)));
    }

    std::size_t Root(int depth) {
        nodes_.clear();
        const bool selected = Pick(4) == 0;
        std::size_t root = Build(depth);
        // Every variable asked for appears at least once.
        const std::uint32_t used = LettersUnder()[root];
        std::string missing;
        for (const char letter : letters_) {
            if (!((used >> std::string_view(AllLetters).find(letter)) & 1)) missing += letter;
        }
        if (!missing.empty()) {
            // One operator joins the built part and the missing letters: with A, B and C asked for
            // and only B used, the kids are the root, A and C.
            Node chain{Node::Kind::Chain, 0, {"&|^>="[Pick(5)]}, {root}};
            for (const char letter : missing) chain.kids.push_back(Add({Node::Kind::Variable, letter, {}, {}}));
            root = Add(std::move(chain));
        }
        return selected ? Selection(root) : root;
    }

    std::string Write(std::size_t node, Mode mode) {
        mode_ = mode;
        // Counting starts again with each text, so changed_ points at the same literal in every
        // attempt.
        literalsWritten_ = 0;
        return Text(node);
    }

    // How many variables Write(node, Mode::Same) writes, at most Many.
    static constexpr std::size_t Many = 100000;
    // A shared part counts once for each place it is written. The cap after each addition keeps
    // counts that double from level to level from overflowing.
    std::size_t LiteralCount(std::size_t node) const {
        std::vector<std::size_t> count(node + 1, 0);
        for (std::size_t i = 0; i <= node; ++i) {
            const Node& n = nodes_[i];
            count[i] = n.kind == Node::Kind::Variable;
            for (const std::size_t kid : n.kids) count[i] = std::min(Many, count[i] + count[kid]);
        }
        return count[node];
    }

    void ChangeLiteral(std::size_t which) { changed_ = which; }

    unsigned Pick(unsigned n) { return choices_.Pick(n); }

private:
    // A node is added only after its kids, which keeps the graph free of cycles and lets
    // LiteralCount finish in one forward pass.
    std::size_t Add(Node node) {
        nodes_.push_back(std::move(node));
        return nodes_.size() - 1;
    }

    // The letters (bit k: AllLetters[k]) under each node; a node's parts
    // always come before it.
    std::vector<std::uint32_t> LettersUnder() const {
        std::vector<std::uint32_t> under(nodes_.size(), 0);
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            const Node& n = nodes_[i];
            if (n.kind == Node::Kind::Variable) under[i] = std::uint32_t{1} << std::string_view(AllLetters).find(n.letter);
            for (const std::size_t kid : n.kids) under[i] |= under[kid];
        }
        return under;
    }

    char Letter() {
        const std::string& from = Pick(2) ? hot_ : letters_;
        return from[Pick(static_cast<unsigned>(from.size()))];
    }

    // Returns the index of a new or existing node; depth 0 ends the recursion with a leaf. Draws 0
    // to 19 give a leaf, 20 to 34 a reuse, 35 to 44 a negation, 45 to 54 a selection, 55 to 74 a
    // chain and the rest a mixed run. While there are no nodes, a reuse falls through to the
    // negation.
    std::size_t Build(int depth) {
        const unsigned kind = Pick(100);
        if (depth <= 0 || kind < 20) {
            if (Pick(16) == 0) return Add({Node::Kind::Constant, Pick(2) ? 'T' : 'F', {}, {}});
            return Add({Node::Kind::Variable, Letter(), {}, {}});
        }
        if (kind < 35 && !nodes_.empty()) {
            // A part written again, or its negation.
            const std::size_t shared = Pick(static_cast<unsigned>(nodes_.size()));
            return Pick(2) ? shared : Add({Node::Kind::Not, 0, {}, {shared}});
        }
        if (kind < 45) return Add({Node::Kind::Not, 0, {}, {Build(depth - 1)}});
        if (kind < 55) return Selection(Build(depth - 1));
        const bool chain = kind < 75;
        // Short runs of deep parts, or long ones of mostly variables.
        const bool longRun = Pick(3) == 0;
        const unsigned length = 2 + Pick(longRun ? 40 : 4);
        // Kept local until its kids exist, because the recursion below grows nodes_ and would
        // invalidate a reference into it.
        Node node{chain ? Node::Kind::Chain : Node::Kind::Mixed, 0, {}, {}};
        if (chain) node.ops.push_back("&|^>="[Pick(5)]);
        for (unsigned k = 0; k < length; ++k) {
            // In a long run three kids in four are leaves, so that up to 41 operands do not each
            // grow a full subtree.
            node.kids.push_back(Build(longRun && Pick(4) ? 0 : depth - 1));
            if (!chain && k > 0) node.ops.push_back("&|^>="[Pick(5)]);
        }
        return Add(std::move(node));
    }

    // A part, or its negation or a variable, chosen by a variable written
    // often: fixing the chooser leaves the same code twice, or it and its
    // negation, or codes of no instruction.
    std::size_t Selection(std::size_t part) {
        const std::size_t chooser = Add({Node::Kind::Variable, hot_[Pick(static_cast<unsigned>(hot_.size()))], {}, {}});
        if (Pick(2)) return Add({Node::Kind::Chain, 0, {Pick(2) ? '=' : '^'}, {chooser, part}});
        const unsigned otherwise = Pick(4);
        // Unless a variable is drawn, the part is written on both sides, so nested selections grow
        // fast.
        const std::size_t other = otherwise == 0   ? part
                                  : otherwise == 1 ? Add({Node::Kind::Variable, Letter(), {}, {}})
                                                   : Add({Node::Kind::Not, 0, {}, {part}});
        const std::size_t notChooser = Add({Node::Kind::Not, 0, {}, {chooser}});
        const std::size_t on = Add({Node::Kind::Chain, 0, {'&'}, {chooser, part}});
        const std::size_t off = Add({Node::Kind::Chain, 0, {'&'}, {notChooser, other}});
        return Add({Node::Kind::Chain, 0, {'|'}, {on, off}});
    }

    // The operator as a user may write it, spaced apart where it must be.
    std::string Spell(char op) {
        // The rows follow the order of the signs in the lookup below; a new operator needs its row
        // and its sign in the same place.
        static const char* const Ways[][5] = {
            {"&", " and ", " AND ", " And ", "&"},
            {"|", " or ", " OR ", " Or ", " | "},
            {"^", " xor ", " XOR ", " Xor ", " ^ "},
            {">", " implies ", " IMPLIES ", "=>", " ==> "},
            {"=", " equals ", " EQUALS ", "<=>", " <==> "},
        };
        const std::size_t row = static_cast<std::size_t>(std::string_view("&|^>=").find(op));
        return Ways[row][Pick(5)];
    }

    static bool StartsWithNegation(const std::string& text) {
        if (text.empty()) return false;
        if (text[0] == '!') return true;
        return text.size() >= 3 && std::tolower(static_cast<unsigned char>(text[0])) == 'n' &&
               std::tolower(static_cast<unsigned char>(text[1])) == 'o' &&
               std::tolower(static_cast<unsigned char>(text[2])) == 't';
    }

    // An operand negated: "not !x" and "!not x" would make a doubled sign
    // that the language refuses, so those are bracketed.
    std::string Negate(const std::string& operand) {
        if (StartsWithNegation(operand)) return "!(" + operand + ")";
        return (Pick(4) == 0 ? "not " : "!") + operand;
    }

    std::string Bracketed(const std::string& text) {
        std::string result = "(" + text + ")";
        if (Pick(10) == 0) {
            for (unsigned extra = 1 + Pick(6); extra > 0; --extra) result = "(" + result + ")";
        }
        return result;
    }

    std::string Joined(const std::vector<std::string>& operands, const std::vector<char>& ops) {
        std::string text = operands[0];
        // A chain has one operator for all its gaps, a mixed run one for each gap.
        for (std::size_t k = 1; k < operands.size(); ++k) text += Spell(ops[ops.size() == 1 ? 0 : k - 1]) + operands[k];
        return text;
    }

    std::string Cased(char letter) {
        return std::string(1, letter != '[' && Pick(2) ? static_cast<char>(std::tolower(letter)) : letter);
    }

    // The node as an operand of an operator.
    std::string Operand(std::size_t node) {
        const Node& n = nodes_[node];
        switch (n.kind) {
            case Node::Kind::Variable: return VariableOperand(n.letter);
            case Node::Kind::Constant: return Pick(8) == 0 ? Bracketed(Cased(n.letter)) : Cased(n.letter);
            case Node::Kind::Not: return NotOperand(n.kids[0]);
            default: return Bracketed(Text(node));
        }
    }

    std::string VariableOperand(char letter) {
        // changed_ counts from 0 over the variables as written, so a variable in a shared part
        // changes in one place and stays as it was in the others.
        if (mode_ == Mode::ChangeOneLiteral && literalsWritten_++ == changed_) {
            if (Pick(2)) return Negate(Cased(letter));
            // The letter may be one the expression does not have. If the draw repeats the old
            // letter, A stands in, or B for A itself, so the literal does change.
            char other = AllLetters[Pick(sizeof AllLetters - 1)];
            if (other == letter) other = letter == 'A' ? 'B' : 'A';
            return Cased(other);
        }
        if (mode_ == Mode::Rewrite && Pick(6) == 0) {
            const std::string v = Cased(letter);
            switch (Pick(4)) {
                case 0: return "(" + v + Spell('|') + "F)";
                case 1: return "(T" + Spell('&') + v + ")";
                case 2: return "!!" + v;
                default: return "(" + v + Spell('^') + "f)";
            }
        }
        return Pick(12) == 0 ? Bracketed(Cased(letter)) : Cased(letter);
    }

    std::string NotOperand(std::size_t kid) {
        if (mode_ == Mode::Rewrite && Pick(4) == 0) {
            const std::string inner = Operand(kid);
            switch (Pick(3)) {
                case 0: return "(" + inner + Spell('>') + "F)";
                case 1: return "(" + inner + Spell('=') + "F)";
                default: return "(" + inner + Spell('^') + "T)";
            }
        }
        return Negate(Operand(kid));
    }

    // The node's text: a chain or a run without brackets of its own.
    std::string Text(std::size_t node) {
        const Node& n = nodes_[node];
        // Operand sends only chains and mixed runs here, and the other kinds go back to it, so the
        // two cannot bounce one node between them.
        if (n.kind != Node::Kind::Chain && n.kind != Node::Kind::Mixed) return Operand(node);
        std::vector<std::string> operands;
        for (const std::size_t kid : n.kids) operands.push_back(Operand(kid));
        if (n.kind == Node::Kind::Chain && mode_ == Mode::Rewrite && Pick(3) == 0) {
            return RewrittenChain(n.ops[0], std::move(operands));
        }
        return Joined(operands, n.ops);
    }

    // The same chain in other words.
    std::string RewrittenChain(char op, std::vector<std::string> operands) {
        // Implication alone depends on the order of its operands; the other four operators allow
        // any shuffle.
        const bool commutes = op != '>';
        if (commutes && Pick(2)) {
            for (std::size_t k = operands.size(); k > 1; --k) std::swap(operands[k - 1], operands[Pick(static_cast<unsigned>(k))]);
            return Joined(operands, {op});
        }
        switch (op) {
            case '&':
            case '|': {
                // De Morgan.
                for (std::string& operand : operands) operand = Negate(operand);
                return "!(" + Joined(operands, {op == '&' ? '|' : '&'}) + ")";
            }
            case '^':
            case '=': {
                // A chain of one is a chain of the other, negated when even.
                const std::string other = Joined(operands, {op == '^' ? '=' : '^'});
                // Each '=' is a negated '^', and n operands have n - 1 of them: A^B is !(A=B),
                // while in A^B^C the two negations cancel and leave A=B=C.
                return operands.size() % 2 ? other : "!(" + other + ")";
            }
            default: {
                // (x > y) is (!x | y), from the left.
                std::string folded = operands[0];
                for (std::size_t k = 1; k < operands.size(); ++k) {
                    // A>B>C becomes (!A|B) and then (!(!A|B)|C).
                    folded = "(" + Negate(folded) + Spell('|') + operands[k] + ")";
                }
                return folded;
            }
        }
    }

    Choices& choices_;
    std::string letters_;
    std::string hot_;  // a few variables written far more often
    std::vector<Node> nodes_;
    Mode mode_ = Mode::Same;
    std::size_t literalsWritten_ = 0;
    std::size_t changed_ = 0;
};
}  // namespace

// OneLiteralChanged tells how the second text was made, not that its result differs: a change
// inside a part joined to F by & has no effect.
StressPair GenerateStressPair(Choices& choices, int variables) {
    Builder builder(choices, std::clamp(variables, 1, 25));
    std::size_t root = 0;
    std::string expression;
    // Each retry draws a new graph one level shallower. depth may fall below zero, where Build
    // still gives a leaf, so the loop goes on until a text fits.
    for (int depth = 2 + static_cast<int>(builder.Pick(4));; --depth) {
        // Counting first avoids writing a huge text: 501 variables need 500 operators, at least
        // 1001 characters, so such a graph could not fit.
        root = builder.Root(depth);
        // Parts written again can double a text's length at every level.
        if (depth > 0 && builder.LiteralCount(root) > MaxLength / 2) continue;
        expression = builder.Write(root, Mode::Same);
        if (expression.size() <= MaxLength) break;
    }
    StressPair pair{expression, expression, static_cast<Relation>(builder.Pick(3))};
    if (pair.relation == Relation::OneLiteralChanged) {
        // The count is at least one, since Root puts every variable in, so Pick never gets zero.
        builder.ChangeLiteral(builder.Pick(static_cast<unsigned>(builder.LiteralCount(root))));
    }
    const Mode mode = pair.relation == Relation::Copy        ? Mode::Same
                      : pair.relation == Relation::Rewriting ? Mode::Rewrite
                                                             : Mode::ChangeOneLiteral;
    // The graph and the chosen literal stay the same in all four attempts, but the choices made
    // while writing are new and may give a shorter text.
    for (int attempt = 0; attempt < 4; ++attempt) {
        pair.other = builder.Write(root, mode);
        if (pair.other.size() <= MaxLength) return pair;
    }
    pair.other = builder.Write(root, Mode::Same);
    // The text just written is a plain respelling, so the relation drawn earlier no longer
    // describes it.
    pair.relation = Relation::Copy;
    return pair;
}
