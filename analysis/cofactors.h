#pragma once
// The words of an expression's truth table (as in truth_table.h) by Shannon
// expansion on the columns from 6 on (C. E. Shannon, "A symbolic analysis of
// relay and switching circuits", Trans. AIEE 57, 1938): the code is
// specialised on its highest column left, false and then true (see code.h).
// A range whose code folds to a constant is filled at once, one whose code no
// longer reads the column is its lower half twice, one whose code (or its
// negation) was met before in a range of the same size is a copy of that
// range, and only ranges of a few words are computed.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/code.h"
#include "analysis/code_memo.h"

class WordFiller {
public:
    // rowMask is the bits of a word that are rows.
    WordFiller(const CompiledExpression& expression, std::uint64_t rowMask);

    // Sets words[first, first + count): count a power of two, first a
    // multiple of it. Throws std::bad_alloc.
    void Fill(std::uint64_t first, std::uint64_t count, std::uint64_t* words);

private:
    void Expand(const Code& code, std::size_t column, std::uint64_t first, std::uint64_t count,
                std::uint64_t* words);

    CodeRewriter rewriter_;
    std::uint64_t rowMask_;
    std::vector<std::uint8_t> columns_;  // 0, 1, ...: word w's bits are columns 6 on
    Code whole_;
    std::vector<Code> specialised_;  // per column: the code with it and every higher one fixed
    CodeMemo<std::uint64_t> known_;  // the first word of each code's range, by code and column
    const std::uint64_t* words_ = nullptr;  // the words the known ranges are in
};
