#include "analysis/row_count.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <new>
#include <system_error>
#include <thread>

#include "analysis/machine_threads.h"

namespace {
// A code that reads at most this many columns is run on its words rather
// than split: splitting costs more than running on that many.
constexpr int LeafColumns = 11;
// Instructions of the codes whose counts are remembered, at most: a few
// megabytes per thread however large the table.
constexpr std::size_t MaxRemembered = std::size_t{1} << 18;
// Below these a code is counted faster than threads start.
constexpr int ThreadedColumns = 16;
constexpr std::size_t ThreadedInstructions = 64;

std::uint64_t AllRows(const Code& code) { return std::uint64_t{1} << std::popcount(code.reads); }

// The column that most instructions read: fixing it folds the most.
std::size_t MostRead(const Code& code, std::size_t variables) {
    std::uint32_t uses[32] = {};
    const std::uint32_t firstInstruction = static_cast<std::uint32_t>(2 + variables);
    for (const Instruction& in : code.code) {
        if (in.left >= 2 && in.left < firstInstruction) ++uses[in.left - 2];
        if (in.op != Op::Not && in.right >= 2 && in.right < firstInstruction) ++uses[in.right - 2];
    }
    std::size_t most = static_cast<std::size_t>(std::countr_zero(code.reads));
    for (std::size_t k = most + 1; k < variables; ++k) {
        if (((code.reads >> k) & 1) && uses[k] > uses[most]) most = k;
    }
    return most;
}
}  // namespace

// The counts of the codes met by one thread.
class RowCounter::Counts {
public:
    explicit Counts(std::size_t variables) : rewriter_(variables), halves_(variables + 1) {}

    CodeRewriter& Rewriter() { return rewriter_; }

    // The true assignments of the columns code reads.
    std::uint64_t Count(const Code& code, std::size_t depth = 0) {
        if (code.Constant()) return code.result;
        if (std::popcount(code.reads) <= LeafColumns) return Run(code);
        const CodeKey key = rewriter_.KeyOf(code);
        if (const std::optional<std::uint64_t> known = Recall(code, key)) return *known;
        const std::size_t column = MostRead(code, rewriter_.Variables());
        Code& half = halves_[depth];
        std::uint64_t count = 0;
        for (const bool value : {false, true}) {
            rewriter_.Specialise(code, column, value, half);
            count += Count(half, depth + 1) * (AllRows(code) / 2 / AllRows(half));
        }
        Remember(code, key, count);
        return count;
    }

    // Whether some assignment of the columns code reads gives value: the
    // first half that has one ends the search.
    bool Has(const Code& code, bool value, std::size_t depth = 0) {
        if (code.Constant()) return code.result == value;
        const auto has = [&](std::uint64_t count) { return value ? count > 0 : count < AllRows(code); };
        if (std::popcount(code.reads) <= LeafColumns) return has(Run(code));
        const CodeKey key = rewriter_.KeyOf(code);
        if (const std::optional<std::uint64_t> known = Recall(code, key)) return has(*known);
        const std::size_t column = MostRead(code, rewriter_.Variables());
        Code& half = halves_[depth];
        for (const bool half_value : {false, true}) {
            rewriter_.Specialise(code, column, half_value, half);
            if (Has(half, value, depth + 1)) return true;
        }
        Remember(code, key, value ? 0 : AllRows(code));
        return false;
    }

private:
    std::uint64_t Run(const Code& code) {
        std::uint8_t columns[LeafColumns];
        std::size_t read = 0;
        for (std::uint32_t reads = code.reads; reads; reads &= reads - 1) {
            columns[read++] = static_cast<std::uint8_t>(std::countr_zero(reads));
        }
        std::uint64_t words[CodeRewriter::ChunkWords];
        if (read < 6) {
            rewriter_.Run(code, {columns, read}, 0, words);
            return std::popcount(words[0] & ((std::uint64_t{1} << (1u << read)) - 1));
        }
        const std::uint64_t all = std::uint64_t{1} << (read - 6);
        std::uint64_t count = 0;
        for (std::uint64_t first = 0; first < all; first += CodeRewriter::ChunkWords) {
            rewriter_.Run(code, {columns, read}, first, words);
            for (std::uint64_t w = 0; w < std::min<std::uint64_t>(all, CodeRewriter::ChunkWords); ++w) {
                count += std::popcount(words[w]);
            }
        }
        return count;
    }

    std::optional<std::uint64_t> Recall(const Code& code, const CodeKey& key) const {
        const auto [from, to] = known_.equal_range(key.Hash());
        for (auto it = from; it != to; ++it) {
            const Entry& entry = it->second;
            if (key.SameCode({entry.code, entry.result, entry.negated})) {
                return entry.negated == key.negated ? entry.count : AllRows(code) - entry.count;
            }
        }
        return std::nullopt;
    }

    void Remember(const Code& code, const CodeKey& key, std::uint64_t count) {
        if (remembered_ + code.code.size() > MaxRemembered) return;
        remembered_ += code.code.size();
        known_.emplace(key.Hash(), Entry{{key.code.begin(), key.code.end()}, key.result, key.negated, count});
    }

    struct Entry {
        std::vector<Instruction> code;  // without the negation of its key
        std::uint32_t result;
        bool negated;
        std::uint64_t count;
    };

    CodeRewriter rewriter_;
    std::vector<Code> halves_;  // per depth of the splitting
    std::unordered_multimap<std::uint64_t, Entry> known_;
    std::size_t remembered_ = 0;  // instructions in known_
};

RowCounter::RowCounter(Code code, std::size_t variables)
    : variables_(variables), whole_(std::move(code)), counts_(std::make_unique<Counts>(variables)) {}

RowCounter::~RowCounter() = default;

std::uint64_t RowCounter::TrueRows(unsigned threads) {
    if (!trueRows_) trueRows_ = CountTrueRows(threads);
    return *trueRows_;
}

std::uint64_t RowCounter::CountTrueRows(unsigned threads) {
    const std::uint64_t unread = (std::uint64_t{1} << variables_) / AllRows(whole_);
    if (threads == 0) threads = MachineThreads();
    const bool pays = std::popcount(whole_.reads) >= ThreadedColumns && whole_.code.size() >= ThreadedInstructions;
    if (threads == 1 || !pays) return counts_->Count(whole_) * unread;

    // The codes left by every value of the first few columns split on, each
    // with the rows that one of its true assignments stands for, counted by
    // the threads in turn.
    struct Part {
        Code code;
        std::uint64_t rows;
    };
    std::vector<Part> parts{{whole_, unread}};
    while (parts.size() < 4 * std::size_t{threads}) {
        std::vector<Part> split;
        for (Part& part : parts) {
            if (std::popcount(part.code.reads) <= LeafColumns) {
                split.push_back(std::move(part));
                continue;
            }
            const std::size_t column = MostRead(part.code, variables_);
            for (const bool value : {false, true}) {
                Part half{{}, 0};
                counts_->Rewriter().Specialise(part.code, column, value, half.code);
                half.rows = part.rows * (AllRows(part.code) / 2 / AllRows(half.code));
                split.push_back(std::move(half));
            }
        }
        if (split.size() == parts.size()) break;
        parts = std::move(split);
    }

    std::atomic<std::size_t> next{0};
    std::atomic<bool> refused{false};
    const auto count = [&](Counts& counts) noexcept {
        std::uint64_t rows = 0;
        try {
            for (std::size_t i; (i = next++) < parts.size();) rows += counts.Count(parts[i].code) * parts[i].rows;
        } catch (const std::bad_alloc&) {
            refused = true;
        }
        return rows;
    };
    const std::size_t workers = std::min<std::size_t>(threads, parts.size());
    std::vector<std::unique_ptr<Counts>> own;
    std::vector<std::uint64_t> rows(workers, 0);
    std::vector<std::thread> started;
    for (std::size_t k = 1; k < workers; ++k) {
        own.push_back(std::make_unique<Counts>(variables_));
        try {
            started.emplace_back([&, k, counts = own.back().get()] { rows[k] = count(*counts); });
        } catch (const std::system_error&) {  // no thread to be had: the parts are left to the others
            break;
        }
    }
    rows[0] = count(*counts_);
    for (std::thread& thread : started) thread.join();
    if (refused) throw std::bad_alloc();
    std::uint64_t total = 0;
    for (const std::uint64_t part : rows) total += part;
    return total;
}

std::optional<std::uint32_t> RowCounter::FirstRow(RowOrder order, bool value) {
    const std::uint64_t all = std::uint64_t{1} << variables_;
    if (trueRows_ ? *trueRows_ == (value ? 0 : all) : !counts_->Has(whole_, value)) return std::nullopt;
    // Decide the row counter's digits from the most significant: each digit
    // takes the value that comes first in the order if some row with the
    // value wanted is left under it, else the other.
    Code code = whole_;
    Code half;
    std::uint32_t fixed = 0;
    for (std::size_t digit = 0; digit < variables_; ++digit) {
        const std::size_t column = order.columns == ColumnOrder::FirstFastest ? variables_ - 1 - digit : digit;
        bool digitValue = order.trueFirst;
        if ((code.reads >> column) & 1) {
            counts_->Rewriter().Specialise(code, column, digitValue, half);
            if (!counts_->Has(half, value)) {
                digitValue = !digitValue;
                counts_->Rewriter().Specialise(code, column, digitValue, half);
            }
            std::swap(code, half);
        }
        fixed |= std::uint32_t{digitValue} << column;
    }
    return fixed;
}
