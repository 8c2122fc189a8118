#pragma once
// A lower bound on what covering a live matrix's rows still adds, by the
// Lagrangian relaxation of its row constraints, improved by subgradient
// steps: Polyak's rule (B. T. Polyak, "Minimization of unsmooth
// functionals", USSR Computational Mathematics and Mathematical Physics 9(3),
// 1969), halved when the bound stops rising, with the multipliers held at
// zero left out of the step (J. E. Beasley, "A Lagrangian heuristic for
// set-covering problems", Naval Research Logistics 37(1), 1990); the
// relaxation as in S. Liao and S. Devadas, "Solving covering problems using
// LPR-based lower bounds", IEEE Trans. VLSI Systems 5(1), 1997.

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/cover_matrix.h"

// Bounds are computed in floating point; an integer is taken as reached
// only beyond this.
inline constexpr double Slack = 1e-6;

// How long the subgradient steps go on: at most steps, the step halved after
// patience steps without a better bound. Bounds far from converged prune
// little, so a node's few hundred steps save far more nodes than they cost.
struct Effort {
    int steps;
    int patience;
};

// Multipliers of one relaxation, carried from node to node: a node starts
// from where its parent ended.
struct Multipliers {
    std::vector<double> row;      // one per row, >= 0
    double perColumn = 0;         // the budget's multiplier, of either sign
    std::vector<double> reduced;  // per column, at the best multipliers found

    explicit Multipliers(const CoverMatrix& matrix) : row(matrix.rows, 0), reduced(matrix.columnRows.size(), 0) {}
};

class LagrangianBound {
public:
    explicit LagrangianBound(const CoverMatrix& matrix) : gradient_(matrix.rows, 0), bestRow_(matrix.rows, 0) {}

    // Counting columns, every column weighs 1. Pricing within a budget of
    // columns, a column weighs its cost plus the budget's multiplier, which
    // is charged back budget times: a bound on the cost of every cover of
    // exactly budget columns. Pricing only runs once the fewest columns are
    // known, so every cover it can still record has exactly as many as the
    // budget: the multiplier is free of sign, and a negative one, which
    // charges the relaxation for every column it leaves out, raises the
    // bound well above the one for at most budget columns. The steps go on
    // until the bound passes goal or stops rising; m ends at the best found,
    // with every live column's reduced cost there.
    double Bound(const LiveMatrix& matrix, Multipliers& m, bool pricing, double budget, double goal, Effort effort);

    // The live columns, as the last Bound found them.
    const std::vector<std::uint32_t>& LiveColumns() const { return live_; }

private:
    // The live part of the matrix, gathered once per bound in the matrix's
    // order, so that every sum adds in the same order.
    void Gather(const LiveMatrix& matrix);
    // The live rows of the i-th live column.
    std::span<const std::uint32_t> LiveRowsOf(std::size_t i) const {
        return {liveEntries_.data() + liveStart_[i], liveEntries_.data() + liveStart_[i + 1]};
    }
    double Reduced(const LiveMatrix& matrix, const Multipliers& m, bool pricing, std::size_t i) const;

    std::vector<double> gradient_;
    std::vector<double> bestRow_;
    std::vector<std::uint32_t> live_;
    std::vector<std::uint32_t> liveRows_;
    std::vector<std::uint32_t> liveStart_;    // where each of live_ starts in liveEntries_
    std::vector<std::uint32_t> liveEntries_;  // the live rows of live_'s columns, one after another
};
