#pragma once
// The matrix of a covering problem as a search changes it: the rows still to
// cover and the columns still to choose from, with their live degrees, the
// columns chosen and what they cost. Every change is logged, so that a branch
// is undone by going back to a mark. Reduce() takes essential columns and
// drops dominated rows and columns (E. J. McCluskey, "Minimization of Boolean
// functions", Bell System Technical Journal 35(6), 1956).

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "analysis/exact_cover.h"

inline constexpr std::uint32_t NoIndex = std::numeric_limits<std::uint32_t>::max();

// What a cover adds, compared as the number of columns first.
struct Price {
    std::uint32_t columns = NoIndex;
    std::uint64_t cost = 0;
    bool operator<(const Price& other) const {
        return columns != other.columns ? columns < other.columns : cost < other.cost;
    }
};

class LiveMatrix {
public:
    explicit LiveMatrix(const CoverMatrix& matrix);

    std::uint32_t Rows() const { return static_cast<std::uint32_t>(rowAlive_.size()); }
    std::uint32_t Columns() const { return static_cast<std::uint32_t>(columnAlive_.size()); }
    bool RowAlive(std::uint32_t r) const { return rowAlive_[r]; }
    bool ColumnAlive(std::uint32_t c) const { return columnAlive_[c]; }
    std::uint32_t RowDegree(std::uint32_t r) const { return rowDegree_[r]; }
    std::uint32_t ColumnDegree(std::uint32_t c) const { return columnDegree_[c]; }
    std::uint32_t Cost(std::uint32_t c) const { return cost_[c]; }
    std::span<const std::uint32_t> RowsOf(std::uint32_t c) const { return columnRows_[c]; }
    std::uint32_t AliveRows() const { return aliveRows_; }

    // Whether a live row has no live column left.
    bool Uncoverable() const;
    // The live row with the fewest live columns, and those columns.
    std::uint32_t BranchRow() const;
    std::vector<std::uint32_t> LiveColumnsOf(std::uint32_t row) const;

    const std::vector<std::uint32_t>& Chosen() const { return chosen_; }
    Price Spent() const { return spent_; }

    // Takes c into the cover: its rows are covered.
    void Choose(std::uint32_t c);
    void KillColumn(std::uint32_t c);
    // Takes essential columns and drops dominated rows and columns until
    // none is left; false when some row can no longer be covered.
    bool Reduce();

    // Where the log stands, and back to such a place; no change at all is the root.
    std::size_t Mark() const { return log_.size(); }
    bool AtRoot() const { return log_.empty(); }
    void UndoTo(std::size_t mark);

private:
    enum class Change : std::uint8_t { Row, Column, Choice };
    struct Logged {
        Change change;
        std::uint32_t index;
    };

    void KillRow(std::uint32_t r);
    std::uint32_t FirstAliveColumn(std::uint32_t r) const;
    std::uint32_t FirstAliveRow(std::uint32_t c) const;
    // Whether the live columns of row a are all columns of row b.
    bool RowWithin(std::uint32_t a, std::uint32_t b) const;
    // Whether the live rows of column a are all rows of column b.
    bool ColumnWithin(std::uint32_t a, std::uint32_t b) const;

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
};
