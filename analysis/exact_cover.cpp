#include "analysis/exact_cover.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace {
constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();
// Bounds are computed in floating point; an integer is taken as reached
// only beyond this.
constexpr double Slack = 1e-6;
// Steps this small no longer move the bound.
constexpr double MinScale = 1e-4;

// How long the subgradient steps go on: at most steps, the step halved after
// patience steps without a better bound. Bounds far from converged prune
// little, so a node's few hundred steps save far more nodes than they cost.
struct Effort {
    int steps;
    int patience;
};
constexpr Effort RootEffort{3000, 60};  // sets the multipliers that the nodes refine
constexpr Effort NodeEffort{200, 20};

// What a cover adds, compared as the number of columns first.
struct Price {
    std::uint32_t columns = None;
    std::uint64_t cost = 0;
    bool operator<(const Price& other) const {
        return columns != other.columns ? columns < other.columns : cost < other.cost;
    }
};

// Multipliers of one Lagrangian relaxation, carried from node to node: a
// node starts from where its parent ended.
struct Multipliers {
    std::vector<double> row;    // one per row, >= 0
    double perColumn = 0;       // the budget's multiplier, of either sign
    std::vector<double> reduced;  // per column, at the best multipliers found
};

// The matrix in both directions, with the live rows and columns and their
// live degrees; every change is logged so that a branch can be undone.
class CoverSearch {
public:
    explicit CoverSearch(const CoverMatrix& matrix)
        : cost_(matrix.cost),
          columnRows_(matrix.columnRows),
          rowColumns_(matrix.rows),
          rowAlive_(matrix.rows, 1),
          columnAlive_(matrix.columnRows.size(), 1),
          rowDegree_(matrix.rows, 0),
          columnDegree_(matrix.columnRows.size(), 0),
          rowWords_((matrix.rows + 63) / 64),
          columnWords_((matrix.columnRows.size() + 63) / 64),
          columnBits_(matrix.columnRows.size() * rowWords_, 0),
          rowBits_(matrix.rows * columnWords_, 0),
          rowAliveBits_(rowWords_, 0),
          columnAliveBits_(columnWords_, 0),
          aliveRows_(matrix.rows),
          gradient_(matrix.rows, 0),
          bestRow_(matrix.rows, 0) {
        for (std::uint32_t c = 0; c < columnRows_.size(); ++c) {
            columnDegree_[c] = static_cast<std::uint32_t>(columnRows_[c].size());
            for (std::uint32_t r : columnRows_[c]) {
                rowColumns_[r].push_back(c);
                SetBit(&columnBits_[c * rowWords_], r, true);
                SetBit(&rowBits_[r * columnWords_], c, true);
            }
            SetBit(columnAliveBits_.data(), c, true);
        }
        for (std::uint32_t r = 0; r < matrix.rows; ++r) {
            rowDegree_[r] = static_cast<std::uint32_t>(rowColumns_[r].size());
            SetBit(rowAliveBits_.data(), r, true);
        }
        for (Multipliers* m : {&terms_, &costs_}) {
            m->row.assign(matrix.rows, 0);
            m->reduced.assign(matrix.columnRows.size(), 0);
        }
    }

    std::vector<std::uint32_t> Solve() {
        // First the fewest columns, then the least cost in that many.
        Dive();
        Search();
        pricing_ = true;
        LeastCost();
        std::sort(best_.begin(), best_.end());
        return best_;
    }

private:
    enum class Change : std::uint8_t { Row, Column, Choice };
    struct Logged {
        Change change;
        std::uint32_t index;
    };

    static void SetBit(std::uint64_t* bits, std::uint32_t i, bool on) {
        const std::uint64_t bit = std::uint64_t{1} << (i & 63);
        bits[i >> 6] = on ? bits[i >> 6] | bit : bits[i >> 6] & ~bit;
    }

    void KillRow(std::uint32_t r) {
        rowAlive_[r] = 0;
        SetBit(rowAliveBits_.data(), r, false);
        --aliveRows_;
        for (std::uint32_t c : rowColumns_[r]) {
            if (columnAlive_[c]) --columnDegree_[c];
        }
        log_.push_back({Change::Row, r});
    }

    void KillColumn(std::uint32_t c) {
        columnAlive_[c] = 0;
        SetBit(columnAliveBits_.data(), c, false);
        for (std::uint32_t r : columnRows_[c]) {
            if (rowAlive_[r]) --rowDegree_[r];
        }
        log_.push_back({Change::Column, c});
    }

    void Choose(std::uint32_t c) {
        for (std::uint32_t r : columnRows_[c]) {
            if (rowAlive_[r]) KillRow(r);
        }
        KillColumn(c);
        chosen_.push_back(c);
        ++spent_.columns;
        spent_.cost += cost_[c];
        log_.push_back({Change::Choice, c});
    }

    void UndoTo(std::size_t mark) {
        while (log_.size() > mark) {
            const Logged last = log_.back();
            log_.pop_back();
            switch (last.change) {
                case Change::Row:
                    rowAlive_[last.index] = 1;
                    SetBit(rowAliveBits_.data(), last.index, true);
                    ++aliveRows_;
                    for (std::uint32_t c : rowColumns_[last.index]) {
                        if (columnAlive_[c]) ++columnDegree_[c];
                    }
                    break;
                case Change::Column:
                    columnAlive_[last.index] = 1;
                    SetBit(columnAliveBits_.data(), last.index, true);
                    for (std::uint32_t r : columnRows_[last.index]) {
                        if (rowAlive_[r]) ++rowDegree_[r];
                    }
                    break;
                case Change::Choice:
                    chosen_.pop_back();
                    --spent_.columns;
                    spent_.cost -= cost_[last.index];
                    break;
            }
        }
    }

    std::uint32_t FirstAliveColumn(std::uint32_t r) const {
        for (std::uint32_t c : rowColumns_[r]) {
            if (columnAlive_[c]) return c;
        }
        return None;
    }

    std::uint32_t FirstAliveRow(std::uint32_t c) const {
        for (std::uint32_t r : columnRows_[c]) {
            if (rowAlive_[r]) return r;
        }
        return None;
    }

    // Whether every live member of set a is in set b, all three as bits.
    static bool Within(const std::uint64_t* a, const std::uint64_t* b, const std::uint64_t* live, std::size_t words) {
        for (std::size_t w = 0; w < words; ++w) {
            if (a[w] & live[w] & ~b[w]) return false;
        }
        return true;
    }

    // Whether the live columns of row a are all columns of row b.
    bool RowWithin(std::uint32_t a, std::uint32_t b) const {
        return Within(&rowBits_[a * columnWords_], &rowBits_[b * columnWords_], columnAliveBits_.data(), columnWords_);
    }

    // Whether the live rows of column a are all rows of column b.
    bool ColumnWithin(std::uint32_t a, std::uint32_t b) const {
        return Within(&columnBits_[a * rowWords_], &columnBits_[b * rowWords_], rowAliveBits_.data(), rowWords_);
    }

    // Takes essential columns and drops dominated rows and columns until
    // none is left; false when some row can no longer be covered.
    bool Reduce() {
        for (bool changed = true; changed;) {
            changed = false;
            for (std::uint32_t r = 0; r < rowAlive_.size(); ++r) {
                if (!rowAlive_[r]) continue;
                if (rowDegree_[r] == 0) return false;
                if (rowDegree_[r] == 1) {
                    Choose(FirstAliveColumn(r));
                    changed = true;
                }
            }
            // A column whose rows another covers at no more cost is never
            // needed; of two equal ones the later goes.
            for (std::uint32_t a = 0; a < columnAlive_.size(); ++a) {
                if (!columnAlive_[a]) continue;
                if (columnDegree_[a] == 0) {
                    KillColumn(a);
                    changed = true;
                    continue;
                }
                for (std::uint32_t b : rowColumns_[FirstAliveRow(a)]) {
                    if (b == a || !columnAlive_[b] || cost_[b] > cost_[a] ||
                        columnDegree_[b] < columnDegree_[a]) {
                        continue;
                    }
                    const bool same = columnDegree_[b] == columnDegree_[a] && cost_[b] == cost_[a];
                    if (same && b > a) continue;
                    if (ColumnWithin(a, b)) {
                        KillColumn(a);
                        changed = true;
                        break;
                    }
                }
            }
            // A row whose columns all cover another row is covered with it;
            // of two equal ones the later goes.
            for (std::uint32_t a = 0; a < rowAlive_.size(); ++a) {
                if (!rowAlive_[a]) continue;
                for (std::uint32_t b : columnRows_[FirstAliveColumn(a)]) {
                    if (b == a || !rowAlive_[b] || rowDegree_[b] < rowDegree_[a]) continue;
                    if (rowDegree_[b] == rowDegree_[a] && b < a) continue;
                    if (RowWithin(a, b)) {
                        KillRow(b);
                        changed = true;
                    }
                }
            }
        }
        return true;
    }

    // A lower bound on what covering the live rows adds, by the Lagrangian
    // relaxation of the row constraints. Counting columns, every column
    // weighs 1. Pricing within a budget of columns, a column weighs its cost
    // plus the budget's multiplier, which is charged back budget times: a
    // bound on the cost of every cover of exactly budget columns. Pricing
    // only runs once the fewest columns are known, so every cover it can
    // still record has exactly as many as the budget: the multiplier is
    // free of sign, and a negative one, which charges the relaxation for
    // every column it leaves out, raises the bound well above the one for
    // at most budget columns. Subgradient steps (Polyak's rule, a row's
    // multiplier held at zero not pushed below it) improve the multipliers
    // until the bound passes goal or stops rising.
    double Bound(Multipliers& m, bool pricing, double budget, double goal, Effort effort) {
        // The steps read only the live part of the matrix: gathered once,
        // in the matrix's order, so that every sum adds in the same order.
        liveRows_.clear();
        for (std::uint32_t r = 0; r < rowAlive_.size(); ++r) {
            if (rowAlive_[r]) liveRows_.push_back(r);
        }
        live_.clear();
        liveStart_.clear();
        liveEntries_.clear();
        for (std::uint32_t c = 0; c < columnAlive_.size(); ++c) {
            if (!columnAlive_[c]) continue;
            live_.push_back(c);
            liveStart_.push_back(static_cast<std::uint32_t>(liveEntries_.size()));
            for (std::uint32_t r : columnRows_[c]) {
                if (rowAlive_[r]) liveEntries_.push_back(r);
            }
        }
        liveStart_.push_back(static_cast<std::uint32_t>(liveEntries_.size()));
        const auto liveRowsOf = [&](std::size_t i) {
            return std::span(liveEntries_.data() + liveStart_[i], liveEntries_.data() + liveStart_[i + 1]);
        };
        double best = -std::numeric_limits<double>::infinity();
        double bestPerColumn = m.perColumn;
        double scale = 1.0;
        int stale = 0;
        for (int step = 0; step < effort.steps && scale > MinScale; ++step) {
            double bound = pricing ? -m.perColumn * budget : 0;
            for (std::uint32_t r : liveRows_) {
                bound += m.row[r];
                gradient_[r] = 1;
            }
            double taken = 0;
            for (std::size_t i = 0; i < live_.size(); ++i) {
                double reduced = pricing ? cost_[live_[i]] + m.perColumn : 1.0;
                for (std::uint32_t r : liveRowsOf(i)) reduced -= m.row[r];
                if (reduced < 0) {
                    bound += reduced;
                    ++taken;
                    for (std::uint32_t r : liveRowsOf(i)) --gradient_[r];
                }
            }
            if (bound > best + Slack) {
                best = bound;
                bestPerColumn = m.perColumn;
                for (std::uint32_t r : liveRows_) bestRow_[r] = m.row[r];
                stale = 0;
            } else if (++stale >= effort.patience) {
                scale /= 2;
                stale = 0;
            }
            if (best > goal) break;
            const double budgetGradient = pricing ? taken - budget : 0;
            double norm = budgetGradient * budgetGradient;
            for (std::uint32_t r : liveRows_) {
                if (m.row[r] == 0 && gradient_[r] < 0) gradient_[r] = 0;
                norm += gradient_[r] * gradient_[r];
            }
            if (norm == 0) break;  // the relaxation's own solution is a cover: no better bound
            const double move = scale * (goal + 1 - bound) / norm;
            for (std::uint32_t r : liveRows_) m.row[r] = std::max(0.0, m.row[r] + move * gradient_[r]);
            if (pricing) m.perColumn += move * budgetGradient;
        }
        m.perColumn = bestPerColumn;
        for (std::uint32_t r : liveRows_) m.row[r] = bestRow_[r];
        for (std::size_t i = 0; i < live_.size(); ++i) {
            double reduced = pricing ? cost_[live_[i]] + m.perColumn : 1.0;
            for (std::uint32_t r : liveRowsOf(i)) reduced -= m.row[r];
            m.reduced[live_[i]] = reduced;
        }
        return best;
    }

    // Whether no cover below this node can beat the best so far; drops the
    // columns that no such cover can hold. Counting, better is fewer
    // columns; pricing (the fewest being known), less cost in as many.
    // Pricing, the cost's bound, which holds the budget of columns, prunes
    // most nodes: the count's bound then gets a few steps, and all of them
    // only when it comes within a column of pruning.
    bool Hopeless(Effort effort) {
        for (std::uint32_t r = 0; r < rowAlive_.size(); ++r) {
            if (rowAlive_[r] && rowDegree_[r] == 0) return true;
        }
        const double columnsLeft = static_cast<double>(best_price_.columns - spent_.columns);
        const double costLeft = static_cast<double>(best_price_.cost) - static_cast<double>(spent_.cost);
        const double columnGoal = pricing_ ? columnsLeft : columnsLeft - 1;
        const double costs = pricing_ ? Bound(costs_, true, columnsLeft, costLeft - 1 + Slack, effort) : 0;
        if (pricing_ && costs > costLeft - 1 + Slack) return true;
        double terms = Bound(terms_, false, 0, columnGoal + Slack, pricing_ ? Effort{effort.steps / 10, effort.patience} : effort);
        if (pricing_ && terms <= columnGoal + Slack && terms > columnGoal - 1) {
            terms = Bound(terms_, false, 0, columnGoal + Slack, effort);
        }
        if (terms > columnGoal + Slack) return true;
        for (std::uint32_t c : live_) {
            const bool tooMany = terms + std::max(0.0, terms_.reduced[c]) > columnGoal + Slack;
            const bool tooCostly = pricing_ && costs + std::max(0.0, costs_.reduced[c]) > costLeft - 1 + Slack;
            if (columnAlive_[c] && (tooMany || tooCostly)) KillColumn(c);
        }
        return false;
    }

    // The live row with the fewest live columns.
    std::uint32_t BranchRow() const {
        std::uint32_t row = 0;
        std::uint32_t fewest = None;
        for (std::uint32_t r = 0; r < rowAlive_.size(); ++r) {
            if (rowAlive_[r] && rowDegree_[r] < fewest) {
                fewest = rowDegree_[r];
                row = r;
            }
        }
        return row;
    }

    std::vector<std::uint32_t> LiveColumnsOf(std::uint32_t row) const {
        std::vector<std::uint32_t> columns;
        for (std::uint32_t c : rowColumns_[row]) {
            if (columnAlive_[c]) columns.push_back(c);
        }
        return columns;
    }

    // The least cost in the fewest columns. A search that must beat a cost
    // far above the least explores every node whose bound is below it, so
    // the search first looks only below costs just above the root's bound,
    // widening the window 1, 2, 4, ... at a time: the first window that
    // holds a cover holds the least, and the incumbent's window ends it.
    void LeastCost() {
        const Price incumbent = best_price_;
        const std::vector<std::uint32_t> cover = best_;
        std::uint64_t limit = RootCostBound() + 1;
        for (std::uint64_t width = 1; limit < incumbent.cost; limit += width, width *= 2) {
            best_price_ = {incumbent.columns, limit};
            Search();
            if (best_price_.cost < limit) return;
        }
        best_price_ = incumbent;
        best_ = cover;
        Search();
    }

    // The least whole cost the pricing bound allows at the root.
    std::uint64_t RootCostBound() {
        const std::size_t mark = log_.size();
        std::uint64_t bound = 0;
        if (Reduce() && aliveRows_ > 0) {
            const double budget = static_cast<double>(best_price_.columns - spent_.columns);
            const double goal = static_cast<double>(best_price_.cost) - static_cast<double>(spent_.cost) - 1 + Slack;
            const double costs = Bound(costs_, true, budget, goal, RootEffort);
            bound = spent_.cost + static_cast<std::uint64_t>(std::max(0.0, std::ceil(costs - Slack)));
        } else {
            bound = spent_.cost;
        }
        UndoTo(mark);
        return bound;
    }

    void Record() {
        if (spent_ < best_price_) {
            best_price_ = spent_;
            best_ = chosen_;
        }
    }

    // A first cover, to bound the search from the start: reduce, then take
    // the column of the branching row that covers most rows, to the end.
    void Dive() {
        const std::size_t mark = log_.size();
        while (Reduce() && aliveRows_ > 0) {
            const std::vector<std::uint32_t> columns = LiveColumnsOf(BranchRow());
            Choose(*std::max_element(columns.begin(), columns.end(), [&](std::uint32_t a, std::uint32_t b) {
                return columnDegree_[a] != columnDegree_[b] ? columnDegree_[a] < columnDegree_[b]
                                                            : cost_[a] > cost_[b];
            }));
        }
        if (aliveRows_ == 0) Record();
        UndoTo(mark);
    }

    void Search() {
        const std::size_t mark = log_.size();
        const Effort effort = log_.empty() ? RootEffort : NodeEffort;
        if (Reduce() && (aliveRows_ == 0 || (!Hopeless(effort) && Reduce()))) {
            if (aliveRows_ == 0) {
                Record();
            } else {
                Branch(effort);
            }
        }
        UndoTo(mark);
    }

    // Some live column of the row with the fewest is in the cover: try each,
    // the most promising first, leaving out the ones tried from the branches
    // after.
    void Branch(Effort effort) {
        std::vector<std::uint32_t> columns = LiveColumnsOf(BranchRow());
        const std::vector<double>& promise = pricing_ ? costs_.reduced : terms_.reduced;
        std::sort(columns.begin(), columns.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return promise[a] < promise[b]; });
        for (std::uint32_t c : columns) {
            if (!columnAlive_[c]) continue;
            const std::size_t before = log_.size();
            Choose(c);
            Search();
            UndoTo(before);
            KillColumn(c);
            if (Hopeless({effort.steps / 2, effort.patience})) break;
        }
    }

    const std::vector<std::uint32_t>& cost_;
    const std::vector<std::vector<std::uint32_t>>& columnRows_;
    std::vector<std::vector<std::uint32_t>> rowColumns_;
    std::vector<std::uint8_t> rowAlive_;
    std::vector<std::uint8_t> columnAlive_;
    std::vector<std::uint32_t> rowDegree_;
    std::vector<std::uint32_t> columnDegree_;
    // The matrix and the live rows and columns again as bits, for the
    // dominance tests: a column's rows, a row's columns.
    std::size_t rowWords_;
    std::size_t columnWords_;
    std::vector<std::uint64_t> columnBits_;
    std::vector<std::uint64_t> rowBits_;
    std::vector<std::uint64_t> rowAliveBits_;
    std::vector<std::uint64_t> columnAliveBits_;
    std::uint32_t aliveRows_;
    std::vector<Logged> log_;
    std::vector<std::uint32_t> chosen_;
    Price spent_{0, 0};
    std::vector<std::uint32_t> best_;
    Price best_price_;
    Multipliers terms_;
    Multipliers costs_;
    std::vector<double> gradient_;
    std::vector<double> bestRow_;
    std::vector<std::uint32_t> live_;         // the live columns, as Bound found them
    std::vector<std::uint32_t> liveRows_;
    std::vector<std::uint32_t> liveStart_;    // where each of live_ starts in liveEntries_
    std::vector<std::uint32_t> liveEntries_;  // the live rows of live_'s columns, one after another
    bool pricing_ = false;  // the fewest columns are known: now the cost
};
}  // namespace

std::vector<std::uint32_t> MinimumCover(const CoverMatrix& matrix) {
    return CoverSearch(matrix).Solve();
}
