#include "analysis/row_count.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <new>
#include <vector>

#include "analysis/code_memo.h"
#include "table/threads.h"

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
    for (const Instruction& in : code.instructions) {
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
        Remember(key, count);
        return count;
    }

    // An assignment (bit k: column k) on which code gives value, or none.
    // The search tries prefer first wherever it chooses and gives prefer to
    // the columns it leaves free, so that the assignment found tends to be
    // the one an order preferring that value meets first.
    std::optional<std::uint32_t> Witness(const Code& code, bool value, bool prefer, std::size_t depth = 0) {
        if (code.Constant()) {
            return code.result == value ? std::optional(prefer ? ~std::uint32_t{0} : 0) : std::nullopt;
        }
        if (std::popcount(code.reads) <= LeafColumns) return LeafWitness(code, value, prefer);
        const CodeKey key = rewriter_.KeyOf(code);
        const std::optional<std::uint64_t> known = Recall(code, key);
        if (known && *known == (value ? 0 : AllRows(code))) return std::nullopt;
        const std::size_t column = MostRead(code, rewriter_.Variables());
        const std::uint32_t bit = std::uint32_t{1} << column;
        Code& half = halves_[depth];
        for (const bool halfValue : {prefer, !prefer}) {
            rewriter_.Specialise(code, column, halfValue, half);
            if (const std::optional<std::uint32_t> found = Witness(half, value, prefer, depth + 1)) {
                return halfValue ? *found | bit : *found & ~bit;
            }
        }
        Remember(key, value ? 0 : AllRows(code));
        return std::nullopt;
    }

private:
    static constexpr std::size_t MaxLeafWords = std::size_t{1} << (LeafColumns - 6);
    static std::size_t LeafWordCount(std::size_t read) { return read <= 6 ? 1 : std::size_t{1} << (read - 6); }

    // The words of a code that reads few columns, over those alone: column
    // columns[j] is bit j of the row. Returns how many columns; below 6, the
    // one word's bits past the rows are cleared.
    std::size_t RunLeaf(const Code& code, std::uint8_t* columns, std::uint64_t* words) {
        std::size_t read = 0;
        for (std::uint32_t reads = code.reads; reads; reads &= reads - 1) {
            columns[read++] = static_cast<std::uint8_t>(std::countr_zero(reads));
        }
        std::uint64_t chunk[CodeRewriter::ChunkWords];
        for (std::size_t first = 0; first < LeafWordCount(read); first += CodeRewriter::ChunkWords) {
            rewriter_.Run(code, {columns, read}, first, chunk);
            std::copy_n(chunk, std::min(LeafWordCount(read) - first, CodeRewriter::ChunkWords), words + first);
        }
        if (read < 6) words[0] &= (std::uint64_t{1} << (1u << read)) - 1;
        return read;
    }

    std::uint64_t Run(const Code& code) {
        std::uint8_t columns[LeafColumns];
        std::uint64_t words[MaxLeafWords];
        const std::size_t read = RunLeaf(code, columns, words);
        std::uint64_t count = 0;
        for (std::size_t w = 0; w < LeafWordCount(read); ++w) count += std::popcount(words[w]);
        return count;
    }

    // The row nearest prefer: the last with value if prefer is true, else
    // the first.
    std::optional<std::uint32_t> LeafWitness(const Code& code, bool value, bool prefer) {
        std::uint8_t columns[LeafColumns];
        std::uint64_t words[MaxLeafWords];
        const std::size_t read = RunLeaf(code, columns, words);
        const std::uint64_t rows = read < 6 ? (std::uint64_t{1} << (1u << read)) - 1 : ~std::uint64_t{0};
        const std::size_t count = LeafWordCount(read);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t w = prefer ? count - 1 - i : i;
            const std::uint64_t hits = (value ? words[w] : ~words[w]) & rows;
            if (!hits) continue;
            const std::uint64_t row =
                64 * w + static_cast<std::uint64_t>(prefer ? 63 - std::countl_zero(hits) : std::countr_zero(hits));
            std::uint32_t assignment = prefer ? ~std::uint32_t{0} : 0;
            for (std::size_t j = 0; j < read; ++j) {
                const std::uint32_t bit = std::uint32_t{1} << columns[j];
                assignment = ((row >> j) & 1) ? assignment | bit : assignment & ~bit;
            }
            return assignment;
        }
        return std::nullopt;
    }

    // The count of code, when known.
    std::optional<std::uint64_t> Recall(const Code& code, const CodeKey& key) const {
        const auto found = known_.Find(key);
        if (!found) return std::nullopt;
        return found->negated ? AllRows(code) - found->value : found->value;
    }

    void Remember(const CodeKey& key, std::uint64_t count) { known_.Add(key, count); }

    CodeRewriter rewriter_;
    std::vector<Code> halves_;  // per depth of the splitting
    CodeMemo<std::uint64_t> known_{MaxRemembered};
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
    if (threads == 0) threads = Threads();
    const bool pays = std::popcount(whole_.reads) >= ThreadedColumns && whole_.instructions.size() >= ThreadedInstructions;
    if (threads == 1 || !pays) return counts_->Count(whole_) * unread;

    // The codes left by every value of the first few columns split on, each
    // with the rows that one of its true assignments stands for, counted by
    // the threads in turn.
    struct Part {
        Code code;
        std::uint64_t rows;
    };
    std::vector<Part> parts{{whole_, unread}};
    for (bool splitting = true; splitting && parts.size() < 4 * std::size_t{threads};) {
        // Every part moves into split, so parts is always replaced by it.
        std::vector<Part> split;
        splitting = false;
        for (Part& part : parts) {
            if (std::popcount(part.code.reads) <= LeafColumns) {
                split.push_back(std::move(part));
                continue;
            }
            splitting = true;
            const std::size_t column = MostRead(part.code, variables_);
            for (const bool value : {false, true}) {
                Part half{{}, 0};
                counts_->Rewriter().Specialise(part.code, column, value, half.code);
                half.rows = part.rows * (AllRows(part.code) / 2 / AllRows(half.code));
                split.push_back(std::move(half));
            }
        }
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
    // Everything the threads use is made before the first starts, so that a
    // refused allocation never leaves one running.
    std::vector<std::unique_ptr<Counts>> own;
    for (std::size_t k = 1; k < workers; ++k) own.push_back(std::make_unique<Counts>(variables_));
    std::vector<std::uint64_t> rows(workers, 0);
    RunOnThreads(workers, [&](std::size_t k) { rows[k] = count(k == 0 ? *counts_ : *own[k - 1]); });
    if (refused) throw std::bad_alloc();
    std::uint64_t total = 0;
    for (const std::uint64_t part : rows) total += part;
    return total;
}

std::optional<std::uint32_t> RowCounter::FirstRow(RowOrder order, bool value) {
    const std::uint64_t all = std::uint64_t{1} << variables_;
    if (trueRows_ && *trueRows_ == (value ? 0 : all)) return std::nullopt;
    // Decide the row counter's digits from the most significant: each digit
    // takes the value that comes first in the order if some row with the
    // value wanted is left under it, else the other. One such row under
    // the digits so far is kept, so that a search is needed only where it
    // disagrees with the order.
    std::optional<std::uint32_t> witness = counts_->Witness(whole_, value, order.trueFirst);
    if (!witness) return std::nullopt;
    Code code = whole_;
    Code half;
    std::uint32_t fixed = 0;
    for (std::size_t digit = 0; digit < variables_; ++digit) {
        const std::size_t column = order.columns == ColumnOrder::FirstFastest ? variables_ - 1 - digit : digit;
        bool digitValue = order.trueFirst;
        if ((code.reads >> column) & 1) {
            counts_->Rewriter().Specialise(code, column, digitValue, half);
            if (((*witness >> column) & 1) != digitValue) {
                if (const std::optional<std::uint32_t> found = counts_->Witness(half, value, digitValue)) {
                    witness = found;
                } else {
                    digitValue = !digitValue;
                    counts_->Rewriter().Specialise(code, column, digitValue, half);
                }
            }
            std::swap(code, half);
        }
        fixed |= std::uint32_t{digitValue} << column;
    }
    return fixed;
}
