// The row counter's counts and first rows against the table.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "analysis/row_count.h"
#include "answer_fixtures.h"
#include "table/row_order.h"

namespace {
TEST(RowCounter, CountsAndFirstRowsAreTheTables) {
    for (int n : {0, 1, 5, 6, 7, 10, 12, 16, 17, 19, 20}) {
        for (const std::string& typed : ExpansionTexts(n, static_cast<std::uint32_t>(n + 40))) {
            const Prepared p = Prepare(typed);
            const TruthTable table = TableOfNormalised(p.text.c_str(), p.columns);
            RowCounter counter(CodeRewriter(p.columns.count).Of(CompileNormalised(p.text.c_str(), p.columns)),
                               p.columns.count);
            for (unsigned threads : {1u, 7u}) ASSERT_EQ(counter.TrueRows(threads), table.CountTrue()) << typed;
            if (n > 16) continue;  // the first rows by brute force take long enough below
            for (ColumnOrder columns : {ColumnOrder::FirstFastest, ColumnOrder::FirstSlowest}) {
                for (bool trueFirst : {false, true}) {
                    const RowOrder order{columns, trueFirst};
                    for (bool value : {false, true}) {
                        std::optional<std::uint32_t> expected;
                        for (std::uint32_t row = 0; row < table.Rows() && !expected; ++row) {
                            const std::uint32_t a = AssignmentOfRow(order, p.columns.count, row);
                            if (table.At(a) == value) expected = a;
                        }
                        ASSERT_EQ(counter.FirstRow(order, value), expected)
                            << typed << ", order " << int(columns) << trueFirst << ", value " << value;
                    }
                }
            }
        }
    }
}
}  // namespace
