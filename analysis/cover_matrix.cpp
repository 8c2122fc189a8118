#include "analysis/cover_matrix.h"

namespace {
void SetBit(std::uint64_t* bits, std::uint32_t i, bool on) {
    const std::uint64_t bit = std::uint64_t{1} << (i & 63);
    bits[i >> 6] = on ? bits[i >> 6] | bit : bits[i >> 6] & ~bit;
}

// Whether every live member of set a is in set b, all three as bits.
bool Within(const std::uint64_t* a, const std::uint64_t* b, const std::uint64_t* live, std::size_t words) {
    for (std::size_t w = 0; w < words; ++w) {
        if (a[w] & live[w] & ~b[w]) return false;
    }
    return true;
}
}  // namespace

LiveMatrix::LiveMatrix(const CoverMatrix& matrix)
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
      aliveRows_(matrix.rows) {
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
}

void LiveMatrix::KillRow(std::uint32_t r) {
    rowAlive_[r] = 0;
    SetBit(rowAliveBits_.data(), r, false);
    --aliveRows_;
    for (std::uint32_t c : rowColumns_[r]) {
        if (columnAlive_[c]) --columnDegree_[c];
    }
    log_.push_back({Change::Row, r});
}

void LiveMatrix::KillColumn(std::uint32_t c) {
    columnAlive_[c] = 0;
    SetBit(columnAliveBits_.data(), c, false);
    for (std::uint32_t r : columnRows_[c]) {
        if (rowAlive_[r]) --rowDegree_[r];
    }
    log_.push_back({Change::Column, c});
}

void LiveMatrix::Choose(std::uint32_t c) {
    for (std::uint32_t r : columnRows_[c]) {
        if (rowAlive_[r]) KillRow(r);
    }
    KillColumn(c);
    chosen_.push_back(c);
    ++spent_.columns;
    spent_.cost += cost_[c];
    log_.push_back({Change::Choice, c});
}

void LiveMatrix::UndoTo(std::size_t mark) {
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

std::uint32_t LiveMatrix::FirstAliveColumn(std::uint32_t r) const {
    for (std::uint32_t c : rowColumns_[r]) {
        if (columnAlive_[c]) return c;
    }
    return NoIndex;
}

std::uint32_t LiveMatrix::FirstAliveRow(std::uint32_t c) const {
    for (std::uint32_t r : columnRows_[c]) {
        if (rowAlive_[r]) return r;
    }
    return NoIndex;
}

bool LiveMatrix::RowWithin(std::uint32_t a, std::uint32_t b) const {
    return Within(&rowBits_[a * columnWords_], &rowBits_[b * columnWords_], columnAliveBits_.data(), columnWords_);
}

bool LiveMatrix::ColumnWithin(std::uint32_t a, std::uint32_t b) const {
    return Within(&columnBits_[a * rowWords_], &columnBits_[b * rowWords_], rowAliveBits_.data(), rowWords_);
}

bool LiveMatrix::Reduce() {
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

std::uint32_t LiveMatrix::BranchRow() const {
    std::uint32_t row = 0;
    std::uint32_t fewest = NoIndex;
    for (std::uint32_t r = 0; r < rowAlive_.size(); ++r) {
        if (rowAlive_[r] && rowDegree_[r] < fewest) {
            fewest = rowDegree_[r];
            row = r;
        }
    }
    return row;
}

std::vector<std::uint32_t> LiveMatrix::LiveColumnsOf(std::uint32_t row) const {
    std::vector<std::uint32_t> columns;
    for (std::uint32_t c : rowColumns_[row]) {
        if (columnAlive_[c]) columns.push_back(c);
    }
    return columns;
}

bool LiveMatrix::Uncoverable() const {
    for (std::uint32_t r = 0; r < rowAlive_.size(); ++r) {
        if (rowAlive_[r] && rowDegree_[r] == 0) return true;
    }
    return false;
}
