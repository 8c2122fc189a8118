#include "analysis/all_minimal_covers.h"

#include <algorithm>
#include <vector>

namespace {
// What the exact search on the rest of the matrix costs, against the live
// rows a node looks at.
constexpr std::uint32_t OracleWork = 16;

class LeastCovers {
public:
    LeastCovers(const CoverMatrix& matrix, Price price,
                const std::function<bool(std::span<const std::uint32_t>)>& visit, std::uint64_t countBudget)
        : live_(matrix), price_(price), visit_(visit), budget_(countBudget), blocked_(matrix.rows, 0) {}

    CoverCount Run() {
        Search();
        return count_;
    }

private:
    // Whether the live rows can still be covered within the price: a set
    // of rows no two of which share a live column needs as many columns
    // more, each at least as dear as the cheapest of its row.
    bool WithinPrice() {
        const Price spent = live_.Spent();
        if (live_.AliveRows() == 0) return true;
        if (spent.columns >= price_.columns) return false;
        std::fill(blocked_.begin(), blocked_.end(), 0);
        std::uint32_t columns = spent.columns;
        std::uint64_t cost = spent.cost;
        for (std::uint32_t r = 0; r < live_.Rows(); ++r) {
            if (!live_.RowAlive(r) || blocked_[r]) continue;
            std::uint32_t cheapest = ~std::uint32_t{0};
            for (std::uint32_t c : live_.LiveColumnsOf(r)) {
                cheapest = std::min(cheapest, live_.Cost(c));
                for (std::uint32_t other : live_.RowsOf(c)) blocked_[other] = 1;
            }
            ++columns;
            cost += cheapest;
            if (columns > price_.columns || cost > price_.cost) return false;
        }
        return true;
    }

    // The least price of covering the live rows with the live columns,
    // by the exact search on that part of the matrix alone.
    Price LeastPriceOfRest() {
        std::vector<std::uint32_t> rowIndex(live_.Rows(), NoIndex);
        CoverMatrix rest;
        for (std::uint32_t r = 0; r < live_.Rows(); ++r) {
            if (live_.RowAlive(r)) rowIndex[r] = rest.rows++;
        }
        for (std::uint32_t c = 0; c < live_.Columns(); ++c) {
            if (!live_.ColumnAlive(c) || live_.ColumnDegree(c) == 0) continue;
            std::vector<std::uint32_t>& rows = rest.columnRows.emplace_back();
            for (std::uint32_t r : live_.RowsOf(c)) {
                if (rowIndex[r] != NoIndex) rows.push_back(rowIndex[r]);
            }
            rest.cost.push_back(live_.Cost(c));
        }
        Price least{0, 0};
        for (std::uint32_t c : MinimumCover(rest)) {
            ++least.columns;
            least.cost += rest.cost[c];
        }
        return least;
    }

    // Whether the work of a node with as many live rows is within the
    // budget; it is spent only once the listing has stopped.
    bool Afford(std::uint64_t work) {
        if (listing_) return true;
        if (work > budget_) {
            count_.complete = false;
            return false;
        }
        budget_ -= work;
        return true;
    }

    // False once the search is to stop: the budget is spent.
    bool Search() {
        if (live_.AliveRows() == 0) return Met();
        if (!Afford(live_.AliveRows()) || !WithinPrice()) return count_.complete;
        const std::uint32_t branch = live_.BranchRow();
        // A row of one column takes it; before a choice, the exact search
        // tells whether any least cover lies below.
        if (live_.RowDegree(branch) > 1) {
            if (!Afford(std::uint64_t{OracleWork} * live_.AliveRows())) return false;
            const Price spent = live_.Spent();
            const Price rest = LeastPriceOfRest();
            if (spent.columns + rest.columns != price_.columns || spent.cost + rest.cost != price_.cost) return true;
        }
        const std::size_t mark = live_.Mark();
        for (std::uint32_t c : live_.LiveColumnsOf(branch)) {
            const std::size_t before = live_.Mark();
            live_.Choose(c);
            const bool going = Search();
            live_.UndoTo(before);
            if (!going) break;
            live_.KillColumn(c);
        }
        live_.UndoTo(mark);
        return count_.complete;
    }

    bool Met() {
        const Price spent = live_.Spent();
        if (spent.columns != price_.columns || spent.cost != price_.cost) return true;
        ++count_.covers;
        if (listing_) {
            std::vector<std::uint32_t> columns = live_.Chosen();
            std::sort(columns.begin(), columns.end());
            listing_ = visit_(columns);
        }
        return true;
    }

    LiveMatrix live_;
    Price price_;
    const std::function<bool(std::span<const std::uint32_t>)>& visit_;
    std::uint64_t budget_;
    std::vector<std::uint8_t> blocked_;
    bool listing_ = true;
    CoverCount count_;
};
}  // namespace

CoverCount EachLeastCover(const CoverMatrix& matrix, Price price,
                          const std::function<bool(std::span<const std::uint32_t>)>& visit,
                          std::uint64_t countBudget) {
    return LeastCovers(matrix, price, visit, countBudget).Run();
}
