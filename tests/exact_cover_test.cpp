// The exact cover against every set of columns.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "analysis/exact_cover.h"
#include "answer_fixtures.h"

namespace {
// The best cover by trying every set of columns: fewest, then least cost.
Size ExhaustiveCover(const CoverMatrix& matrix) {
    std::vector<std::uint32_t> rows;  // each column's rows as a bit set
    for (const auto& column : matrix.columnRows) {
        std::uint32_t bits = 0;
        for (std::uint32_t r : column) bits |= 1u << r;
        rows.push_back(bits);
    }
    const std::uint32_t all = (1u << matrix.rows) - 1;
    Size best{1 << 20, 0};
    for (std::uint32_t set = 0; set < (1u << rows.size()); ++set) {
        std::uint32_t covered = 0;
        Size size{0, 0};
        for (std::size_t c = 0; c < rows.size(); ++c) {
            if (!((set >> c) & 1)) continue;
            covered |= rows[c];
            size.cubes += 1;
            size.literals += static_cast<int>(matrix.cost[c]);
        }
        if (covered == all) best = std::min(best, size);
    }
    return best;
}

// Random matrices with cyclic cores, so that the search branches and
// bounds rather than reducing to nothing, and costs that make fewer
// columns cost more than many: the cover must still have the fewest.
TEST(ExactCover, HasTheFewestColumnsThenTheLeastCostOnRandomMatrices) {
    const struct {
        std::uint32_t rows;
        std::uint32_t columns;
        unsigned percent;  // chance that a column holds a row
        std::uint32_t lowCost, highCost;
    } cases[] = {
        {8, 12, 25, 1, 1},  {10, 14, 25, 7, 9}, {12, 16, 20, 1, 9},
        {12, 16, 35, 1, 30}, {16, 16, 15, 2, 5}, {6, 15, 50, 1, 20},
    };
    std::mt19937 random(23);
    for (const auto& c : cases) {
        for (int i = 0; i < 40; ++i) {
            CoverMatrix matrix;
            matrix.rows = c.rows;
            std::vector<std::uint8_t> held(c.rows, 0);
            for (std::uint32_t k = 0; k < c.columns; ++k) {
                std::vector<std::uint32_t> rows;
                for (std::uint32_t r = 0; r < c.rows; ++r) {
                    if (random() % 100 < c.percent) rows.push_back(r);
                }
                // A row no column holds joins the last column.
                if (k + 1 == c.columns) {
                    for (std::uint32_t r : rows) held[r] = 1;
                    for (std::uint32_t r = 0; r < c.rows; ++r) {
                        if (!held[r]) rows.push_back(r);
                    }
                    std::sort(rows.begin(), rows.end());
                }
                if (rows.empty()) rows.push_back(random() % c.rows);
                for (std::uint32_t r : rows) held[r] = 1;
                matrix.columnRows.push_back(rows);
                matrix.cost.push_back(c.lowCost + random() % (c.highCost - c.lowCost + 1));
            }
            const std::vector<std::uint32_t> cover = MinimumCover(matrix);
            ASSERT_TRUE(std::is_sorted(cover.begin(), cover.end()));
            ASSERT_EQ(std::adjacent_find(cover.begin(), cover.end()), cover.end());
            Size size{static_cast<int>(cover.size()), 0};
            std::vector<std::uint8_t> covered(c.rows, 0);
            for (std::uint32_t column : cover) {
                ASSERT_LT(column, c.columns);
                size.literals += static_cast<int>(matrix.cost[column]);
                for (std::uint32_t r : matrix.columnRows[column]) covered[r] = 1;
            }
            EXPECT_EQ(std::count(covered.begin(), covered.end(), 0), 0) << c.rows << "x" << c.columns << " " << i;
            EXPECT_EQ(size, ExhaustiveCover(matrix)) << c.rows << "x" << c.columns << " " << i;
        }
    }
}
}  // namespace
