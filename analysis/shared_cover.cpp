#include "analysis/shared_cover.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <optional>

#include "analysis/cover_watch.h"
#include "analysis/function_support.h"
#include "analysis/multi_output_cover.h"
#include "analysis/multi_output_primes.h"
#include "analysis/shared_expand.h"
#include "table/threads.h"

namespace {
// The terms the outputs hold, told in any order, made one cover: each
// distinct term once, numbered in the order it was first told. At 20 inputs
// the outputs hold half a million terms and more, so the terms met are
// found in a table of their numbers open to probing, with no node to make
// per term.
class TermMerge {
public:
    void Hold(Cube cube, std::size_t output) { held_.push_back({cube, static_cast<std::uint32_t>(output)}); }

    SharedCover Take(std::size_t outputs) {
        SharedCover cover;
        cover.outputTerms.resize(outputs);
        std::size_t slots = 1;
        while (slots < 2 * held_.size()) slots <<= 1;
        std::vector<std::uint32_t> number(slots, NoTerm);
        for (const Held& held : held_) {
            std::size_t s = Slot(held.cube, slots);
            while (number[s] != NoTerm && cover.terms[number[s]] != held.cube) s = (s + 1) & (slots - 1);
            if (number[s] == NoTerm) {
                number[s] = static_cast<std::uint32_t>(cover.terms.size());
                cover.terms.push_back(held.cube);
            }
            cover.outputTerms[held.output].push_back(number[s]);
        }
        for (std::vector<std::uint32_t>& terms : cover.outputTerms) std::sort(terms.begin(), terms.end());
        held_.clear();
        return cover;
    }

private:
    static constexpr std::uint32_t NoTerm = ~std::uint32_t{0};

    // Where the probe for a cube starts, among slots (a power of two).
    static std::size_t Slot(Cube cube, std::size_t slots) {
        const std::uint64_t key = (std::uint64_t{cube.mask} << 32 | cube.value) * 0x9E3779B97F4A7C15u;
        return static_cast<std::size_t>(key >> 32) & (slots - 1);
    }

    struct Held {
        Cube cube;
        std::uint32_t output;
    };
    std::vector<Held> held_;
};

// The inputs some of count outputs from first on depend on.
std::uint32_t SupportOf(const Function& function, std::size_t first, std::size_t count) {
    std::uint32_t support = 0;
    for (std::size_t o = first; o < first + count; ++o) {
        const OutputRows& rows = function.rows[o];
        support |= Support(rows.On(), rows.HasDontCares() ? rows.DontCare() : nullptr, rows.Inputs());
    }
    return support;
}

// The rows of count outputs from first on, over the inputs of support alone,
// as a form of kind covers them: an SOP's products the ON rows, a POS's the
// OFF rows; don't-cares either way.
OutputSets SetsOf(const Function& function, std::size_t first, std::size_t count, std::uint32_t support,
                  FormKind kind) {
    const std::size_t rows = std::size_t{1} << std::popcount(support);
    const RowValue covered = kind == FormKind::SumOfProducts ? RowValue::On : RowValue::Off;
    OutputSets sets{std::vector<std::uint64_t>(rows), std::vector<std::uint64_t>(rows)};
    for (std::size_t o = 0; o < count; ++o) {
        const OutputRows& output = function.rows[first + o];
        for (std::uint32_t r = 0; r < rows; ++r) {
            const RowValue value = output.At(Deposit(r, support));
            if (value == covered) sets.must[r] |= std::uint64_t{1} << o;
            if (value == covered || value == RowValue::DontCare) sets.may[r] |= std::uint64_t{1} << o;
        }
    }
    return sets;
}

// Exact for each group of up to MaxTabulatedOutputs outputs; a term that
// several groups hold is one term.
SharedCover JointCover(const Function& function, FormKind kind, CoverWatch* watch) {
    TermMerge merge;
    for (std::size_t first = 0; first < function.Outputs(); first += MaxTabulatedOutputs) {
        const std::size_t count = std::min(MaxTabulatedOutputs, function.Outputs() - first);
        // The inputs none of them depends on are left out: no prime has a literal of one.
        const std::uint32_t support = SupportOf(function, first, count);
        const OutputSets sets = SetsOf(function, first, count, support, kind);
        const std::size_t inputs = static_cast<std::size_t>(std::popcount(support));
        for (const MultiOutputTerm& term : MultiOutputCover(sets, inputs, watch)) {
            const Cube cube = CubeOver(term.cube, support);
            for (std::uint64_t outputs = term.outputs; outputs; outputs &= outputs - 1) {
                merge.Hold(cube, first + static_cast<std::size_t>(std::countr_zero(outputs)));
            }
        }
    }
    return merge.Take(function.Outputs());
}

// One watch for searches on several threads, its calls made one at a time.
class SerialWatch final : public CoverWatch {
public:
    explicit SerialWatch(CoverWatch& watch) : watch_(watch) {}

    bool KeepGoing(const CoverProgress& now) override {
        const std::lock_guard lock(mutex_);
        return watch_.KeepGoing(now);
    }
    void Ended(const CoverProgress& last, bool proven) override {
        const std::lock_guard lock(mutex_);
        watch_.Ended(last, proven);
    }

private:
    CoverWatch& watch_;
    std::mutex mutex_;
};

// Each output's own form, the outputs taken in turn by as many threads as
// the core allows. Each form is found alone, so the forms are the same on
// any number of threads.
std::vector<CubeList> OwnForms(const Function& function, FormKind kind, CoverWatch* watch) {
    std::vector<CubeList> forms(function.Outputs());
    std::optional<SerialWatch> serial;
    if (watch) watch = &serial.emplace(*watch);
    ForEachOnThreads(Threads(), forms.size(),
                     [&](std::size_t o) { forms[o] = FormCubes(function.rows[o], kind, watch); });
    return forms;
}
}  // namespace

std::size_t SharedCover::Literals() const {
    std::size_t literals = 0;
    for (const Cube& term : terms) literals += static_cast<std::size_t>(term.Literals());
    return literals;
}

SharedCover FunctionCover(const Function& function, FormKind kind, CoverWatch* watch) {
    if (function.Outputs() > 1 && function.Inputs() <= MaxTabulatedColumns) return JointCover(function, kind, watch);
    const std::vector<CubeList> forms = OwnForms(function, kind, watch);
    TermMerge merge;
    for (std::size_t o = 0; o < forms.size(); ++o) {
        for (const Cube& cube : forms[o]) merge.Hold(cube, o);
    }
    SharedCover cover = merge.Take(function.Outputs());
    // Above the exact forms' size, terms shared across outputs are sought too;
    // one output's form is already the heuristic's.
    if (function.Outputs() > 1) return ImproveFunctionCover(function, kind, cover);
    return cover;
}
