#include "analysis/cover_bound.h"

#include <algorithm>
#include <limits>

namespace {
// Steps this small no longer move the bound.
constexpr double MinScale = 1e-4;
}  // namespace

void LagrangianBound::Gather(const LiveMatrix& matrix) {
    liveRows_.clear();
    for (std::uint32_t r = 0; r < matrix.Rows(); ++r) {
        if (matrix.RowAlive(r)) liveRows_.push_back(r);
    }
    live_.clear();
    liveStart_.clear();
    liveEntries_.clear();
    for (std::uint32_t c = 0; c < matrix.Columns(); ++c) {
        if (!matrix.ColumnAlive(c)) continue;
        live_.push_back(c);
        liveStart_.push_back(static_cast<std::uint32_t>(liveEntries_.size()));
        for (std::uint32_t r : matrix.RowsOf(c)) {
            if (matrix.RowAlive(r)) liveEntries_.push_back(r);
        }
    }
    liveStart_.push_back(static_cast<std::uint32_t>(liveEntries_.size()));
}

// The reduced cost of the i-th live column under m.
double LagrangianBound::Reduced(const LiveMatrix& matrix, const Multipliers& m, bool pricing, std::size_t i) const {
    double reduced = pricing ? matrix.Cost(live_[i]) + m.perColumn : 1.0;
    for (std::uint32_t r : LiveRowsOf(i)) reduced -= m.row[r];
    return reduced;
}

double LagrangianBound::Bound(const LiveMatrix& matrix, Multipliers& m, bool pricing, double budget, double goal,
                              Effort effort) {
    Gather(matrix);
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
            const double reduced = Reduced(matrix, m, pricing, i);
            if (reduced < 0) {
                bound += reduced;
                ++taken;
                for (std::uint32_t r : LiveRowsOf(i)) --gradient_[r];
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
    for (std::size_t i = 0; i < live_.size(); ++i) m.reduced[live_[i]] = Reduced(matrix, m, pricing, i);
    return best;
}
