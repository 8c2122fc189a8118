#include "analysis/exact_cover.h"

#include <algorithm>
#include <cmath>

#include "analysis/cover_bound.h"
#include "analysis/cover_matrix.h"
#include "analysis/cover_watch.h"

namespace {
constexpr Effort RootEffort{3000, 60};  // sets the multipliers that the nodes refine
constexpr Effort NodeEffort{200, 20};

// Branch and bound over the live matrix: first the fewest columns, then the
// least cost in that many.
class CoverSearch {
public:
    CoverSearch(const CoverMatrix& matrix, CoverWatch* watch)
        : problem_(matrix), matrix_(matrix), bound_(matrix), terms_(matrix), costs_(matrix), watch_(watch) {}

    std::vector<std::uint32_t> Solve() {
        Dive();
        target_ = best_price_;
        columnBound_ = RootColumnBound();
        Search();
        const bool columnsProven = !stopped_;
        if (columnsProven) {
            columnBound_ = best_price_.columns;
            pricing_ = true;
            LeastCost();
        }
        if (watch_) watch_->Ended(Progress(), !stopped_);
        std::sort(best_.begin(), best_.end());
        return best_;
    }

private:
    // Whether no cover below this node can beat the target; drops the
    // columns that no such cover can hold. Counting, better is fewer
    // columns; pricing (the fewest being known), less cost in as many.
    // Pricing, the cost's bound, which holds the budget of columns, prunes
    // most nodes: the count's bound then gets a few steps, and all of them
    // only when it comes within a column of pruning.
    bool Hopeless(Effort effort) {
        if (matrix_.Uncoverable()) return true;
        const Price spent = matrix_.Spent();
        const double columnsLeft = static_cast<double>(target_.columns - spent.columns);
        const double costLeft = static_cast<double>(target_.cost) - static_cast<double>(spent.cost);
        const double columnGoal = pricing_ ? columnsLeft : columnsLeft - 1;
        const double costs = pricing_ ? bound_.Bound(matrix_, costs_, true, columnsLeft, costLeft - 1 + Slack, effort) : 0;
        if (pricing_ && costs > costLeft - 1 + Slack) return true;
        const Effort termsEffort = pricing_ ? Effort{effort.steps / 10, effort.patience} : effort;
        double terms = bound_.Bound(matrix_, terms_, false, 0, columnGoal + Slack, termsEffort);
        if (pricing_ && terms <= columnGoal + Slack && terms > columnGoal - 1) {
            terms = bound_.Bound(matrix_, terms_, false, 0, columnGoal + Slack, effort);
        }
        if (terms > columnGoal + Slack) return true;
        for (std::uint32_t c : bound_.LiveColumns()) {
            const bool tooMany = terms + std::max(0.0, terms_.reduced[c]) > columnGoal + Slack;
            const bool tooCostly = pricing_ && costs + std::max(0.0, costs_.reduced[c]) > costLeft - 1 + Slack;
            if (matrix_.ColumnAlive(c) && (tooMany || tooCostly)) matrix_.KillColumn(c);
        }
        return false;
    }

    // The least cost in the fewest columns. A search that must beat a cost
    // far above the least explores every node whose bound is below it, so
    // the search first looks only below costs just above the root's bound,
    // widening the window 1, 2, 4, ... at a time (the thresholds of
    // iterative deepening): the first window that holds a cover holds the
    // least, and the incumbent's window ends it.
    void LeastCost() {
        std::uint64_t limit = RootCostBound() + 1;
        for (std::uint64_t width = 1; limit < best_price_.cost && !stopped_; limit += width, width *= 2) {
            target_ = {best_price_.columns, limit};
            Search();
            if (best_price_.cost < limit) return;
        }
        target_ = best_price_;
        Search();
    }

    // The fewest whole columns the count's bound allows at the root, and a
    // cover built greedily from its multipliers, often far better than the
    // dive's.
    std::uint32_t RootColumnBound() {
        const std::size_t mark = matrix_.Mark();
        std::uint32_t bound = matrix_.Spent().columns;
        if (matrix_.Reduce() && matrix_.AliveRows() > 0) {
            const double goal = static_cast<double>(best_price_.columns - matrix_.Spent().columns) - 1 + Slack;
            const double terms = bound_.Bound(matrix_, terms_, false, 0, goal, RootEffort);
            bound = matrix_.Spent().columns + static_cast<std::uint32_t>(std::max(0.0, std::ceil(terms - Slack)));
            Greedy();
        }
        matrix_.UndoTo(mark);
        return bound;
    }

    // The least whole cost the pricing bound allows at the root.
    std::uint64_t RootCostBound() {
        const std::size_t mark = matrix_.Mark();
        std::uint64_t bound = 0;
        if (matrix_.Reduce() && matrix_.AliveRows() > 0) {
            const Price reduced = matrix_.Spent();
            const double budget = static_cast<double>(target_.columns - reduced.columns);
            const double goal = static_cast<double>(target_.cost) - static_cast<double>(reduced.cost) - 1 + Slack;
            const double costs = bound_.Bound(matrix_, costs_, true, budget, goal, RootEffort);
            bound = reduced.cost + static_cast<std::uint64_t>(std::max(0.0, std::ceil(costs - Slack)));
        } else {
            bound = matrix_.Spent().cost;
        }
        matrix_.UndoTo(mark);
        return bound;
    }

    void Record() { Offer(matrix_.Chosen()); }

    // A cover beats the best only below the target, which is never above it.
    void Offer(const std::vector<std::uint32_t>& cover) {
        Price price{0, 0};
        for (std::uint32_t c : cover) {
            ++price.columns;
            price.cost += matrix_.Cost(c);
        }
        if (price < target_) {
            best_price_ = target_ = price;
            best_ = cover;
        }
    }

    // Takes, until every row is covered, the live column whose live rows
    // weigh the most by the count's multipliers (a hair more than nothing
    // each, so that a row at zero still counts), then drops the columns the
    // others make redundant, the dearest first: J. E. Beasley's Lagrangian
    // heuristic for set covering.
    void Greedy() {
        while (matrix_.Reduce() && matrix_.AliveRows() > 0) {
            std::uint32_t best = NoIndex;
            double bestWeight = -1;
            for (std::uint32_t c = 0; c < matrix_.Columns(); ++c) {
                if (!matrix_.ColumnAlive(c) || matrix_.ColumnDegree(c) == 0) continue;
                double weight = 0;
                for (std::uint32_t r : matrix_.RowsOf(c)) {
                    if (matrix_.RowAlive(r)) weight += terms_.row[r] + 1e-3;
                }
                if (weight > bestWeight) {
                    bestWeight = weight;
                    best = c;
                }
            }
            matrix_.Choose(best);
        }
        if (matrix_.AliveRows() == 0) Offer(IrredundantColumns(problem_, matrix_.Chosen()));
    }

    CoverProgress Progress() const { return {best_price_.columns, best_price_.cost, columnBound_}; }

    // Asks the watch at every node; once told to stop, stays stopped.
    bool Stopped() {
        if (!stopped_ && watch_ && !watch_->KeepGoing(Progress())) stopped_ = true;
        return stopped_;
    }

    // A first cover, to bound the search from the start: reduce, then take
    // the column of the branching row that covers most rows, to the end.
    void Dive() {
        const std::size_t mark = matrix_.Mark();
        while (matrix_.Reduce() && matrix_.AliveRows() > 0) {
            const std::vector<std::uint32_t> columns = matrix_.LiveColumnsOf(matrix_.BranchRow());
            matrix_.Choose(*std::max_element(columns.begin(), columns.end(), [&](std::uint32_t a, std::uint32_t b) {
                return matrix_.ColumnDegree(a) != matrix_.ColumnDegree(b) ? matrix_.ColumnDegree(a) < matrix_.ColumnDegree(b)
                                                                          : matrix_.Cost(a) > matrix_.Cost(b);
            }));
        }
        if (matrix_.AliveRows() == 0) Record();
        matrix_.UndoTo(mark);
    }

    void Search() {
        if (Stopped()) return;
        const std::size_t mark = matrix_.Mark();
        const Effort effort = matrix_.AtRoot() ? RootEffort : NodeEffort;
        if (matrix_.Reduce() && (matrix_.AliveRows() == 0 || (!Hopeless(effort) && matrix_.Reduce()))) {
            if (matrix_.AliveRows() == 0) {
                Record();
            } else {
                Branch(effort);
            }
        }
        matrix_.UndoTo(mark);
    }

    // Some live column of the row with the fewest is in the cover: try each,
    // the most promising first, leaving out the ones tried from the branches
    // after.
    void Branch(Effort effort) {
        std::vector<std::uint32_t> columns = matrix_.LiveColumnsOf(matrix_.BranchRow());
        const std::vector<double>& promise = pricing_ ? costs_.reduced : terms_.reduced;
        std::sort(columns.begin(), columns.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return promise[a] < promise[b]; });
        for (std::uint32_t c : columns) {
            if (stopped_) break;
            if (!matrix_.ColumnAlive(c)) continue;
            const std::size_t before = matrix_.Mark();
            matrix_.Choose(c);
            Search();
            matrix_.UndoTo(before);
            matrix_.KillColumn(c);
            if (Hopeless({effort.steps / 2, effort.patience})) break;
        }
    }

    const CoverMatrix& problem_;
    LiveMatrix matrix_;
    LagrangianBound bound_;
    Multipliers terms_;
    Multipliers costs_;
    CoverWatch* watch_;
    std::vector<std::uint32_t> best_;
    Price best_price_;
    Price target_;                  // what a cover must beat to be recorded: the best, or a window below it
    std::uint32_t columnBound_ = 0;  // no cover has fewer columns
    bool pricing_ = false;           // the fewest columns are known: now the cost
    bool stopped_ = false;
};
}  // namespace

std::vector<std::uint32_t> MinimumCover(const CoverMatrix& matrix, CoverWatch* watch) {
    return CoverSearch(matrix, watch).Solve();
}

std::vector<std::uint32_t> IrredundantColumns(const CoverMatrix& matrix, std::vector<std::uint32_t> cover) {
    std::vector<std::uint32_t> held(matrix.rows, 0);
    for (std::uint32_t c : cover) {
        for (std::uint32_t r : matrix.columnRows[c]) ++held[r];
    }
    std::sort(cover.begin(), cover.end(), [&](std::uint32_t a, std::uint32_t b) {
        return matrix.cost[a] != matrix.cost[b] ? matrix.cost[a] > matrix.cost[b] : a < b;
    });
    std::vector<std::uint32_t> kept;
    for (std::uint32_t c : cover) {
        const std::vector<std::uint32_t>& rows = matrix.columnRows[c];
        if (std::all_of(rows.begin(), rows.end(), [&](std::uint32_t r) { return held[r] > 1; })) {
            for (std::uint32_t r : rows) --held[r];
        } else {
            kept.push_back(c);
        }
    }
    return kept;
}
