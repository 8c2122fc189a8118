#pragma once
// The text of a table, piece by piece: the variables in order of first
// appearance, the header line, and the rows, 64 at a time from a kept image.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/memory.h"
#include "engine/operand.h"

// The most variables a table can have: the 27 operand characters less 'T' and 'F'.
inline constexpr std::size_t MaxVariables = 25;

// The distinct variables of text in order of first appearance, terminated;
// returns their count.
std::size_t CollectVariables(const char* text, char (&variables)[MaxVariables + 1]);

// A binding per variable, in column order, all false; empty when refused.
Block<VariableBinding> AllocateBindings(const char* variables, std::size_t count);

// "A B Result": each variable and a space, then "Result". Returns the end.
char* WriteHeader(char* out, const VariableBinding* table, std::size_t count);

// Blocks of 64 rows (one block holds the whole table below 7 variables).
std::uint64_t BlockCount(std::size_t variables);

// The rows of a block of 64, each a line break, the values each followed by a
// space, and the result. The image of the 64 rows is kept between blocks: a
// block rewrites the result column and only those columns that changed.
class RowImages {
public:
    RowImages(std::size_t count, std::string_view lineBreak);

    std::size_t BlockBytes() const { return rows_ * rowBytes_; }

    // Writes block's rows, with the result of row i in bit i of results, at
    // out; returns the bytes written, BlockBytes().
    std::size_t Write(std::uint64_t block, std::uint64_t results, char* out);

private:
    static constexpr std::size_t MaxRowBytes = 2 + 2 * MaxVariables + 1;

    char image_[64 * MaxRowBytes];
    std::size_t rows_;
    std::size_t rowBytes_;
    std::size_t firstValue_;  // offset of the first column's value in a row
    std::uint64_t shown_ = 0;  // the block whose high columns the image shows
};
