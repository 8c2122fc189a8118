#include "analysis/truth_table.h"

#include <algorithm>
#include <bit>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/compiler.h"
#include "engine/evaluator.h"
#include "engine/messages.h"
#include "table/table_rows.h"

TruthTable::TruthTable(const Columns& columns)
    : columns_(columns), words_count_(WordCount(columns.count)),
      words_(AllocateArray<std::uint64_t>(words_count_)) {
    if (!words_) throw MalformedException{Message::NotEnoughMemory};
    std::fill_n(words_.get(), words_count_, std::uint64_t{0});
}

std::uint64_t TruthTable::WordCount(std::size_t variables) { return BlockCount(variables); }

std::uint64_t TruthTable::RowMask() const {
    return columns_.count >= 6 ? ~std::uint64_t{0} : (std::uint64_t{1} << Rows()) - 1;
}

void TruthTable::Set(std::uint32_t assignment, bool value) {
    const std::uint64_t bit = std::uint64_t{1} << (assignment & 63);
    words_[assignment >> 6] = value ? words_[assignment >> 6] | bit : words_[assignment >> 6] & ~bit;
}

std::uint64_t TruthTable::CountTrue() const {
    std::uint64_t count = 0;
    for (std::uint64_t w = 0; w < words_count_; ++w) count += std::popcount(words_[w]);
    return count;
}

bool TruthTable::AnyInCube(std::uint32_t mask, std::uint32_t value, bool wanted) const {
    const std::uint64_t flip = wanted ? 0 : ~std::uint64_t{0};
    std::uint64_t lanes = 0;
    for (std::uint32_t lane = 0; lane < 64; ++lane) {
        if ((lane & mask & 63) == (value & mask & 63)) lanes |= std::uint64_t{1} << lane;
    }
    lanes &= RowMask();
    // The words whose high columns agree with the cube: every subset of the
    // free high columns, added to the fixed ones.
    const std::uint64_t high = words_count_ - 1;
    const std::uint64_t fixedMask = (mask >> 6) & high;
    const std::uint64_t fixedValue = (value >> 6) & fixedMask;
    const std::uint64_t free = high & ~fixedMask;
    std::uint64_t subset = 0;
    do {
        if ((words_[fixedValue | subset] ^ flip) & lanes) return true;
        subset = (subset - free) & free;
    } while (subset != 0);
    return false;
}

std::optional<std::uint32_t> TruthTable::FirstRowWithValue(RowOrder order, bool value) const {
    if (!AnyInCube(0, 0, value)) return std::nullopt;
    // Decide the row counter's digits from the most significant: each digit
    // takes the value that comes first in the order if some wanted row is
    // left under it, else the other.
    const std::size_t n = columns_.count;
    std::uint32_t mask = 0;
    std::uint32_t fixed = 0;
    for (std::size_t digit = 0; digit < n; ++digit) {
        const std::size_t column = order.columns == ColumnOrder::FirstFastest ? n - 1 - digit : digit;
        const std::uint32_t bit = std::uint32_t{1} << column;
        const std::uint32_t first = order.trueFirst ? bit : 0;
        mask |= bit;
        fixed |= AnyInCube(mask, fixed | first, value) ? first : bit ^ first;
    }
    return fixed;
}

namespace {
// Below this many words a thread costs more than it saves.
constexpr std::uint64_t WordsPerThread = std::uint64_t{1} << 12;

struct Share {
    std::uint64_t begin;
    std::uint64_t end;
    const char* failure = nullptr;  // the compiler's message, when it threw
};

// A WebAssembly build without threads reports the browser's cores yet can
// start no thread: it has one.
unsigned MachineThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 1;
#else
    return std::max(1u, std::thread::hardware_concurrency());
#endif
}

// Compiles its own copy (Run keeps state, and compiling a long text is worth
// sharing out too), then runs one contiguous range of blocks, so that each
// block recomputes only what changed since the one before.
void RunShare(const char* normalised, VariableTable bindings, std::size_t count, std::uint64_t* words,
              std::uint64_t rowMask, Share& share) noexcept {
    try {
        std::string text = normalised;
        CompiledExpression expression = CompiledExpression::Compile(text.data(), bindings, count);
        for (std::uint64_t block = share.begin; block < share.end; ++block) {
            words[block] = expression.Run(block) & rowMask;
        }
    } catch (MalformedException error) {
        share.failure = error.message;
    } catch (const std::bad_alloc&) {
        share.failure = Message::NotEnoughMemory;
    }
}
}  // namespace

TruthTable TableOfNormalised(const char* normalised, const Columns& columns, unsigned threads) {
    TruthTable table(columns);
    Block<VariableBinding> bindings = AllocateBindings(columns.letters, columns.count + 1, ColumnOrder::FirstFastest);  // never a request of no bytes
    if (!bindings) throw MalformedException{Message::NotEnoughMemory};

    if (threads == 0) threads = MachineThreads();
    const std::uint64_t words = table.Words();
    const std::uint64_t workers = std::clamp<std::uint64_t>(words / WordsPerThread, 1, threads);
    std::vector<Share> shares;
    for (std::uint64_t k = 0; k < workers; ++k) shares.push_back({words * k / workers, words * (k + 1) / workers});

    std::vector<std::thread> started;
    started.reserve(workers);
    for (std::uint64_t k = 1; k < workers; ++k) {
        try {
            started.emplace_back(RunShare, normalised, bindings.get(), columns.count, table.Data(), table.RowMask(),
                                 std::ref(shares[k]));
        } catch (const std::system_error&) {  // no thread to be had: do it here
            RunShare(normalised, bindings.get(), columns.count, table.Data(), table.RowMask(), shares[k]);
        }
    }
    RunShare(normalised, bindings.get(), columns.count, table.Data(), table.RowMask(), shares[0]);
    for (std::thread& thread : started) thread.join();
    for (const Share& share : shares) {
        if (share.failure) throw MalformedException{share.failure};
    }
    return table;
}
