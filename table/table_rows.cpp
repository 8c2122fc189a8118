#include "table/table_rows.h"

#include <bit>
#include <cstring>

namespace {
std::uint64_t RowsMask(std::size_t rows) {
    return rows == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << rows) - 1;
}

std::uint64_t Chosen(std::uint64_t results, std::uint64_t all, Selection only) {
    switch (only) {
        case Selection::True: return results;
        case Selection::False: return ~results & all;
        case Selection::All: break;
    }
    return all;
}
}  // namespace

Block<VariableBinding> AllocateBindings(const char* variables, std::size_t count, ColumnOrder order) {
    Block<VariableBinding> table = AllocateArray<VariableBinding>(count);
    for (std::size_t k = 0; table && k < count; ++k) {
        table[k] = {variables[order == ColumnOrder::FirstFastest ? k : count - 1 - k], 0};
    }
    return table;
}

std::uint64_t CountRows(CompiledExpression& program, std::size_t count, Selection only) {
    const std::uint64_t all = RowsMask(count < 6 ? std::size_t{1} << count : 64);
    std::uint64_t rows = 0;
    for (std::uint64_t block = 0; block < BlockCount(count); ++block) {
        rows += std::popcount(Chosen(program.Run(block) & all, all, only));
    }
    return rows;
}

bool WriteRows(CompiledExpression& program, std::size_t count, RowOrder order, Selection only,
               const RowLayout& layout, TextOut& out) {
    RowImages images(layout, count, order);
    const std::size_t rows = images.Rows();
    const std::size_t rowBytes = images.RowBytes();
    const std::uint64_t all = RowsMask(rows);
    const std::uint64_t blocks = BlockCount(count);
    std::size_t skip = images.SeparatorBytes();  // none before the first row
    for (std::uint64_t block = 0; block < blocks; ++block) {
        const std::uint64_t compiled = order.trueFirst ? blocks - 1 - block : block;
        const std::uint64_t results = ResultsInOrder(program.Run(compiled), rows, order.trueFirst);
        std::uint64_t chosen = Chosen(results, all, only);
        if (!chosen) continue;
        images.Show(compiled, results);
        char* at = out.Room(rows * rowBytes);
        if (!at) return false;
        if (chosen == all && skip == 0) {
            std::memcpy(at, images.Row(0), rows * rowBytes);
            at += rows * rowBytes;
        } else {
            for (; chosen; chosen &= chosen - 1, skip = 0) {
                std::memcpy(at, images.Row(std::countr_zero(chosen)) + skip, rowBytes - skip);
                at += rowBytes - skip;
            }
        }
        out.Used(at);
    }
    return true;
}
