#include "analysis/cofactors.h"

#include <algorithm>
#include <bit>

namespace {
// Ranges of at most this many words are computed rather than expanded
// further: specialising a code costs about as much as running it on them.
constexpr std::uint64_t LeafWords = CodeRewriter::ChunkWords;
// Instructions of the codes whose ranges are remembered, at most: a few
// megabytes however large the table.
constexpr std::size_t MaxRemembered = std::size_t{1} << 18;
}  // namespace

WordFiller::WordFiller(const CompiledExpression& expression, std::uint64_t rowMask)
    : rewriter_(expression.Variables()),
      rowMask_(rowMask),
      columns_(expression.Variables()),
      whole_(rewriter_.Of(expression)),
      specialised_(expression.Variables()),
      known_(MaxRemembered) {
    for (std::size_t k = 0; k < columns_.size(); ++k) columns_[k] = static_cast<std::uint8_t>(k);
}

void WordFiller::Fill(std::uint64_t first, std::uint64_t count, std::uint64_t* words) {
    if (words != words_) {  // what is known is ranges of the words before
        known_.Clear();
        words_ = words;
    }
    // The columns above the range are fixed by it.
    const std::size_t lowest = 6 + static_cast<std::size_t>(std::countr_zero(count));
    const Code* code = &whole_;
    for (std::size_t column = rewriter_.Variables(); column-- > lowest;) {
        if (!((code->reads >> column) & 1)) continue;
        rewriter_.Specialise(*code, column, ((first >> (column - 6)) & 1) != 0, specialised_[column]);
        code = &specialised_[column];
    }
    Expand(*code, lowest - 1, first, count, words);
}

// code has every column above column fixed; the words are its range.
void WordFiller::Expand(const Code& code, std::size_t column, std::uint64_t first, std::uint64_t count,
                        std::uint64_t* words) {
    if (code.result < 2) {
        std::fill_n(words + first, count, code.result ? rowMask_ : 0);
        return;
    }
    // Different fixings often leave the same code, or its negation: the
    // words of one range already computed are copied.
    const CodeKey key = rewriter_.KeyOf(code);  // code stays as it is while its halves are expanded
    const std::uint32_t tag = static_cast<std::uint32_t>(column);
    if (const auto known = known_.Find(key, tag)) {
        const std::uint64_t* from = words + known->value;
        if (known->negated) {
            std::transform(from, from + count, words + first, [this](std::uint64_t word) { return ~word & rowMask_; });
        } else {
            std::copy_n(from, count, words + first);
        }
        return;
    }
    if (count <= LeafWords) {
        std::uint64_t computed[LeafWords];
        rewriter_.Run(code, columns_, first, computed);
        std::transform(computed, computed + count, words + first, [this](std::uint64_t w) { return w & rowMask_; });
    } else if (!((code.reads >> column) & 1)) {
        Expand(code, column - 1, first, count / 2, words);
        std::copy_n(words + first, count / 2, words + first + count / 2);
    } else {
        Code& next = specialised_[column];
        rewriter_.Specialise(code, column, false, next);
        Expand(next, column - 1, first, count / 2, words);
        rewriter_.Specialise(code, column, true, next);
        Expand(next, column - 1, first + count / 2, count / 2, words);
    }
    known_.Add(key, first, tag);
}
