#pragma once
// The order of a table's rows. The window's order counts in binary with the
// first column as the lowest digit, from all false; the textbook order makes the
// first column the highest digit; either can count down from all true.

#include <cstddef>
#include <cstdint>

enum class ColumnOrder { FirstFastest, FirstSlowest };

struct RowOrder {
    ColumnOrder columns = ColumnOrder::FirstFastest;
    bool trueFirst = false;
};

// The assignment shown on row `row` of a table of `variables` columns, as bits:
// bit k is the value of column k.
constexpr std::uint32_t AssignmentOfRow(RowOrder order, std::size_t variables, std::uint32_t row) {
    const std::uint32_t all = variables == 0 ? 0 : (~std::uint32_t{0} >> (32 - variables));
    std::uint32_t count = order.trueFirst ? all - row : row;
    if (order.columns == ColumnOrder::FirstFastest) return count;
    std::uint32_t reversed = 0;
    for (std::size_t k = 0; k < variables; ++k) reversed |= ((count >> k) & 1u) << (variables - 1 - k);
    return reversed;
}
