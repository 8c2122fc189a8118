#pragma once
// The inputs a function depends on, and the function over those alone, so
// that a form is sought among fewer inputs: a function of 10 inputs written
// over 12 is minimised exactly, as one of 10. Rows are words as OutputRows
// holds them (bit i of word w is row 64w + i).

#include <cstddef>
#include <cstdint>

#include "analysis/cube.h"
#include "engine/memory.h"

// Bit k set when flipping input k changes the rows, those of on or those of
// dontCare (null: none). An input left out changes neither, so whether a
// row is ON, OFF or don't-care never depends on it.
std::uint32_t Support(const std::uint64_t* on, const std::uint64_t* dontCare, std::size_t inputs);

// The rows over the inputs of support alone, in their order: row r of the
// result is the row of the original whose support inputs are r's bits and
// whose other inputs are 0. Empty when the block is refused.
Block<std::uint64_t> RowsOver(const std::uint64_t* rows, std::uint32_t support);

// The bits of packed spread over the set bits of support, lowest first: a
// row over the inputs of support, back over all inputs.
std::uint32_t Deposit(std::uint32_t packed, std::uint32_t support);

// A cube over the inputs of support, back over all inputs.
Cube CubeOver(Cube cube, std::uint32_t support);

// A function's rows over the inputs it depends on: the given words
// themselves when it depends on all, else copies over the support alone.
// Throws std::bad_alloc when a block is refused.
class SupportRows {
public:
    SupportRows(const std::uint64_t* on, const std::uint64_t* dontCare, std::size_t inputs);

    const std::uint64_t* On() const { return on_; }
    const std::uint64_t* DontCare() const { return dontCare_; }  // null: none
    std::size_t Inputs() const;
    // A cube over the support, back over all inputs.
    Cube Back(Cube cube) const { return CubeOver(cube, support_); }

private:
    std::uint32_t support_;
    Block<std::uint64_t> onOver_;
    Block<std::uint64_t> dontCareOver_;
    const std::uint64_t* on_;
    const std::uint64_t* dontCare_;
};
