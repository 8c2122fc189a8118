#include "table/row_layout.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <string>

namespace {
std::size_t CompiledColumn(RowOrder order, std::size_t variables, std::size_t column) {
    return order.columns == ColumnOrder::FirstFastest ? column : variables - 1 - column;
}

// A row with every value false, and where each value starts in it: the
// inputs' then the outputs'.
struct Spelling {
    std::string text;
    std::vector<std::size_t> values;
};

// The spaces after a value that keep the next one under its column's name.
std::size_t Padding(const RowLayout& layout, std::span<const std::string_view> names, std::size_t column) {
    if (column >= names.size()) return 0;
    const std::size_t width = names[column].size();
    return width > layout.falseText.size() ? width - layout.falseText.size() : 0;
}

void PutValue(Spelling& row, const RowLayout& layout, std::size_t padding) {
    row.values.push_back(row.text.size());
    row.text.append(layout.falseText).append(padding, ' ');
}

Spelling Spell(const RowLayout& layout, std::size_t inputs, std::size_t outputs) {
    Spelling row;
    row.text.append(layout.separator).append(layout.start);
    for (std::size_t k = 0; k < inputs; ++k) {
        row.text.append(layout.cellBefore);
        PutValue(row, layout, Padding(layout, layout.padTo.inputs, k));
        row.text.append(layout.cellAfter);
    }
    row.text.append(layout.resultBefore);
    for (std::size_t j = 0; j < outputs; ++j) {
        if (j > 0) row.text.append(layout.resultBetween);
        PutValue(row, layout, j + 1 < outputs ? Padding(layout, layout.padTo.outputs, j) : 0);
    }
    row.text.append(layout.resultAfter).append(layout.end);
    return row;
}
}  // namespace

std::size_t RowImages::RowBytesOf(const RowLayout& layout, std::size_t inputs, std::size_t outputs) {
    return Spell(layout, inputs, outputs).text.size();
}

RowImages::RowImages(const RowLayout& layout, std::size_t inputs, RowOrder order, std::size_t outputs)
    : rows_(RowsOf(inputs)),
      rowBytes_(RowBytesOf(layout, inputs, outputs)),
      image_(AllocateArray<char>(rows_ * rowBytes_)),
      separator_(layout.separator.size()),
      on_(outputs),
      dontCare_(outputs),
      values_{layout.falseText, layout.trueText, layout.dontCareText} {
    if (!image_) throw std::bad_alloc();
    const Spelling row = Spell(layout, inputs, outputs);
    for (std::size_t r = 0; r < rows_; ++r) std::memcpy(image_.get() + r * rowBytes_, row.text.data(), rowBytes_);
    std::copy_n(row.values.begin(), inputs, inputValue_);
    outputs_.assign(row.values.begin() + static_cast<std::ptrdiff_t>(inputs), row.values.end());
    // The source's low columns take the lane's bits: lane i holds the i-th row,
    // or, counting down, the i-th from the end.
    for (std::size_t k = 0; k < inputs; ++k) {
        const std::size_t column = CompiledColumn(order, inputs, k);
        if (column >= 6) {
            highColumn_[column - 6] = k;
            continue;
        }
        for (std::size_t r = 0; r < rows_; ++r) {
            const std::size_t lane = order.trueFirst ? rows_ - 1 - r : r;
            SetColumn(k, r, (lane >> column) & 1);
        }
    }
}

void RowImages::SetColumn(std::size_t column, std::size_t row, bool value) {
    const std::string_view text = values_[value];
    std::memcpy(image_.get() + row * rowBytes_ + inputValue_[column], text.data(), text.size());
}

void RowImages::Show(std::uint64_t compiled) {
    for (std::uint64_t changed = compiled ^ shown_; changed; changed &= changed - 1) {
        const int bit = std::countr_zero(changed);
        FillColumn(image_.get() + inputValue_[highColumn_[bit]], (compiled >> bit) & 1);
    }
    shown_ = compiled;
    // Several outputs (an expression's steps) row by row, so that the stores
    // of a row's cells fall close together: half as quick again as column by
    // column.
    const bool noDontCare =
        std::all_of(dontCare_.begin(), dontCare_.end(), [](std::uint64_t word) { return word == 0; });
    if (outputs_.size() > 1 && values_[0].size() == 1 && noDontCare) return WriteOutputsByRow();
    for (std::size_t j = 0; j < outputs_.size(); ++j) {
        char* cell = image_.get() + outputs_[j];
        if (dontCare_[j]) {
            WriteColumn(cell, on_[j], dontCare_[j]);
        } else {
            WriteColumn(cell, on_[j]);
        }
    }
}

void RowImages::WriteOutputsByRow() {
    const char value[2] = {values_[0][0], values_[1][0]};
    const std::size_t outputs = outputs_.size();
    const std::size_t* cell = outputs_.data();
    const std::uint64_t* on = on_.data();
    char* row = image_.get();
    for (std::size_t r = 0; r < rows_; ++r, row += rowBytes_) {
        for (std::size_t j = 0; j < outputs; ++j) row[cell[j]] = value[(on[j] >> r) & 1];
    }
}

void RowImages::FillColumn(char* cell, bool value) {
    const std::size_t rows = rows_;
    const std::size_t step = rowBytes_;
    const std::string_view text = values_[value];
    if (text.size() == 1) {
        const char c = text[0];
        for (std::size_t row = 0; row < rows; ++row, cell += step) *cell = c;
    } else {
        for (std::size_t row = 0; row < rows; ++row, cell += step) std::memcpy(cell, text.data(), text.size());
    }
}

void RowImages::WriteColumn(char* cell, std::uint64_t values) {
    // Locals, so that the stores into the image need not reload them.
    const std::size_t rows = rows_;
    const std::size_t step = rowBytes_;
    if (values_[0].size() == 1) {
        const char value[2] = {values_[0][0], values_[1][0]};
        for (std::size_t row = 0; row < rows; ++row, cell += step, values >>= 1) *cell = value[values & 1];
    } else {
        const std::string_view value[2] = {values_[0], values_[1]};
        for (std::size_t row = 0; row < rows; ++row, cell += step) {
            std::memcpy(cell, value[(values >> row) & 1].data(), value[0].size());
        }
    }
}

void RowImages::WriteColumn(char* cell, std::uint64_t on, std::uint64_t dontCare) {
    const std::string_view value[3] = {values_[0], values_[1], values_[2]};
    for (std::size_t row = 0; row < rows_; ++row, cell += rowBytes_) {
        const std::size_t which = ((dontCare >> row) & 1) ? 2 : (on >> row) & 1;
        std::memcpy(cell, value[which].data(), value[0].size());
    }
}

std::uint64_t ResultsInOrder(std::uint64_t results, std::size_t rows, bool trueFirst) {
    if (rows < 64) results &= (std::uint64_t{1} << rows) - 1;
    if (!trueFirst || !results) return results;
    std::uint64_t reversed = 0;
    for (std::size_t i = 0; i < rows; ++i) reversed |= ((results >> i) & 1) << (rows - 1 - i);
    return reversed;
}
