#pragma once
// How one row of a table is spelled in a format, and the kept image of 64 rows
// that every format's rows are copied from.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/memory.h"
#include "table/row_order.h"
#include "table/table_layout.h"

// The names of a table's columns: its inputs, left to right, then its outputs.
struct TableNames {
    std::span<const std::string_view> inputs;
    std::span<const std::string_view> outputs;
};

// A row: start, then for each input cellBefore + value + cellAfter, then
// resultBefore, the outputs' values with resultBetween between two of them,
// resultAfter, then end. separator comes between two rows and not before the
// first. The three value texts have the same length, so every row of a table
// has the same length. With padTo's names, each value but the row's last is
// followed by spaces up to the width of its column's name, so that it stands
// under the name's first character.
struct RowLayout {
    std::string_view separator = {};
    std::string_view start = {};
    std::string_view cellBefore = {};
    std::string_view cellAfter = {};
    std::string_view resultBefore = {};
    std::string_view resultAfter = {};
    std::string_view end = {};
    std::string_view falseText = {};
    std::string_view trueText = {};
    std::string_view dontCareText = {};
    std::string_view resultBetween = {};
    TableNames padTo = {};
    // The texts the views above point into when a format makes them for the
    // table (Verilog's widths and port names); shared, so a copy keeps them.
    std::shared_ptr<const std::string> texts = {};
};

// The rows of one block of up to 64, each as the layout spells it, including
// its separator. Between blocks only the output columns and the input columns
// that changed are rewritten. The image is sized from the layout, however
// long its rows: its block comes from the allocation seam.
class RowImages {
public:
    // The rows of a block, the bytes of one row with its separator, and of
    // a whole block.
    static std::size_t RowsOf(std::size_t inputs) { return inputs < 6 ? std::size_t{1} << inputs : 64; }
    static std::size_t RowBytesOf(const RowLayout& layout, std::size_t inputs, std::size_t outputs);
    static std::size_t BlockBytesOf(const RowLayout& layout, std::size_t inputs, std::size_t outputs) {
        return RowsOf(inputs) * RowBytesOf(layout, inputs, outputs);
    }

    // inputs columns counted in order, then outputs (at least one) columns.
    // Throws std::bad_alloc when its block is refused.
    RowImages(const RowLayout& layout, std::size_t inputs, RowOrder order, std::size_t outputs = 1);

    std::size_t Rows() const { return rows_; }
    std::size_t RowBytes() const { return rowBytes_; }
    std::size_t SeparatorBytes() const { return separator_; }
    std::size_t Outputs() const { return outputs_.size(); }

    // Where a source puts the block's values before Show: for output j, bit i
    // of On()[j] (DontCare()[j]) says that the i-th row in the table's order
    // is ON (don't-care).
    std::span<std::uint64_t> On() { return on_; }
    std::span<std::uint64_t> DontCare() { return dontCare_; }

    // Shows the rows of the source's block `compiled`, with the values put in
    // On() and DontCare().
    void Show(std::uint64_t compiled);

    const char* Row(std::size_t row) const { return image_.get() + row * rowBytes_; }

private:
    void SetColumn(std::size_t column, std::size_t row, bool value);

    // Writes value into the cell of every row, cell being row 0's: a high
    // column is the same throughout a block.
    void FillColumn(char* cell, bool value);
    // Writes bit i of values into the cell of row i, cell being row 0's.
    void WriteColumn(char* cell, std::uint64_t values);
    // The same with don't-cares: bit i of dontCare makes row i's value the third.
    void WriteColumn(char* cell, std::uint64_t on, std::uint64_t dontCare);
    // Every output's values of one character, none a don't-care, a row at a time.
    void WriteOutputsByRow();

    std::size_t rows_;
    std::size_t rowBytes_;
    Block<char> image_;  // rows_ rows of rowBytes_
    std::size_t separator_;
    std::size_t inputValue_[MaxVariables] = {};  // the offset of each input's value in a row
    std::vector<std::size_t> outputs_;           // the offset of each output's value in a row
    std::vector<std::uint64_t> on_;
    std::vector<std::uint64_t> dontCare_;
    std::string_view values_[3];
    // highColumn_[h]: the table column shown by the source's column 6 + h.
    std::size_t highColumn_[32] = {};
    std::uint64_t shown_ = 0;  // the source's block whose high columns the image shows
};

// The values of a source's block as the table's rows of it: bit i for the
// i-th row in the table's order.
std::uint64_t ResultsInOrder(std::uint64_t results, std::size_t rows, bool trueFirst);
