#include "analysis/expand_reduce.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <tuple>
#include <utility>
#include <vector>

#include "analysis/cover_count.h"
#include "analysis/cover_watch.h"
#include "analysis/cube_words.h"
#include "analysis/exact_cover.h"
#include "analysis/greedy_cover.h"
#include "analysis/isop.h"
#include "table/threads.h"

namespace {
// The work the search may do, in the table's words met (PassWork), and
// what its steps cost in passes over the cover: well under a second's
// work. A term costs as much again as this many words, however small.
constexpr std::uint64_t WorkBudget = std::uint64_t{1} << 28;
// Several outputs start from their own forms' cover, already searched: the
// search for terms they share gains most in its later descents, and its
// first round, made whatever it costs, is what the largest covers spend.
constexpr std::uint64_t SharedWorkBudget = WorkBudget * 2;
constexpr std::uint64_t TermWork = 800;
constexpr std::uint64_t RoundPasses = 1;
constexpr std::uint64_t GaspPasses = 2;
// A round gains little when it takes off at most this share of the terms.
constexpr std::size_t LittleGain = 1000;
// A choice among loose terms is solved exactly up to this many of them in
// one connected part; larger parts are chosen greedily.
constexpr std::size_t ExactChoiceColumns = 96;
// and then searched for at most this many nodes: parts of that size are
// proven in far fewer, and a rare hard one keeps the best cover found.
constexpr std::uint64_t ExactChoiceNodes = 20000;

// Terms are taken on threads this many at a time, and a pass over fewer
// terms than ThreadedTerms is made on the calling thread: starting threads
// would cost more than they save.
constexpr std::uint32_t TermsPerTake = 4096;
constexpr std::uint32_t ThreadedTerms = 2048;

struct Cost {
    std::size_t terms = 0;
    std::size_t literals = 0;
    bool operator<(const Cost& other) const {
        return std::tie(terms, literals) < std::tie(other.terms, other.literals);
    }
};

// What raising a literal (or adding an output) would bring in: lower rows
// that exactly one term holds now, that any term holds, and all of them.
struct Yield {
    std::uint64_t once = 0;
    std::uint64_t held = 0;
    std::uint64_t lower = 0;
};

// A literal to drop, or an output to add, with what it brings in so far.
struct Raise {
    std::uint32_t what;  // a column, or an output
    bool output;
    Yield yield;
};

// Rows first that only one other term holds, since taking them all is what
// makes that term redundant; then a literal before an output, since an
// output adds a bound on every later literal; then rows held at all.
bool Weaker(const Raise& a, const Raise& b) {
    return std::make_tuple(a.yield.once, !a.output, a.yield.held) <
           std::make_tuple(b.yield.once, !b.output, b.yield.held);
}

// The cover being improved: its terms, each term's outputs as bits, and per
// output how many of its terms hold each row. A term with no output is dead.
class TermCover {
public:
    TermCover(std::span<const OutputBounds> bounds, std::size_t columns, const SharedCover& from)
        : bounds_(bounds), columns_(columns), stride_((bounds.size() + 63) / 64),
          workers_(bounds.size() > 1 ? Threads() : 1) {
        for (std::size_t o = 0; o < bounds.size(); ++o) counts_.emplace_back(columns);
        // The terms some output holds, in order; each output's counts made
        // on a thread of its own.
        constexpr std::uint32_t Unheld = ~std::uint32_t{0}, Held = Unheld - 1;
        std::vector<std::uint32_t> termOf(from.terms.size(), Unheld);
        for (const std::vector<std::uint32_t>& terms : from.outputTerms) {
            for (std::uint32_t t : terms) termOf[t] = Held;
        }
        for (std::size_t t = 0; t < from.terms.size(); ++t) {
            if (termOf[t] == Held) termOf[t] = NewTerm(from.terms[t]);
        }
        for (std::uint32_t o = 0; o < from.outputTerms.size(); ++o) {
            for (std::uint32_t t : from.outputTerms[o]) {
                outputs_[termOf[t] * stride_ + o / 64] |= std::uint64_t{1} << (o % 64);
            }
        }
        ForEachOnThreads(Workers(), from.outputTerms.size(), [&](std::size_t o) {
            for (std::uint32_t t : from.outputTerms[o]) counts_[o].Add(from.terms[t]);
        });
    }

    std::size_t Columns() const { return columns_; }
    // The threads a pass whose parts do not depend on one another may use:
    // one for a single output, whose search may itself be one of several
    // outputs' on threads, or for a small cover.
    std::size_t Workers() const { return Terms() < ThreadedTerms ? 1 : workers_; }
    std::size_t Outputs() const { return bounds_.size(); }
    std::uint32_t Terms() const { return static_cast<std::uint32_t>(cubes_.size()); }
    Cube CubeOf(std::uint32_t t) const { return cubes_[t]; }
    bool Fixed(std::uint32_t t) const { return fixed_[t]; }
    void Fix(std::uint32_t t) { fixed_[t] = 1; }

    bool Serves(std::uint32_t t, std::uint32_t o) const { return (outputs_[t * stride_ + o / 64] >> (o % 64)) & 1; }
    bool Alive(std::uint32_t t) const {
        const auto first = outputs_.begin() + static_cast<std::ptrdiff_t>(t * stride_);
        return std::any_of(first, first + static_cast<std::ptrdiff_t>(stride_), [](std::uint64_t w) { return w != 0; });
    }
    template <class Visit>
    void ForEachOutput(std::uint32_t t, Visit visit) const {
        for (std::size_t i = 0; i < stride_; ++i) {
            for (std::uint64_t bits = outputs_[t * stride_ + i]; bits; bits &= bits - 1) {
                visit(static_cast<std::uint32_t>(i * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
            }
        }
    }

    // A term that lost an output while keeping others may now grow within
    // the outputs left: marked until it is expanded again.
    void MarkNarrowed(std::uint32_t t) { narrowed_[t] = 1; }
    std::vector<std::uint32_t> TakeNarrowed() {
        std::vector<std::uint32_t> taken;
        for (std::uint32_t t = 0; t < Terms(); ++t) {
            if (narrowed_[t] && Alive(t)) taken.push_back(t);
            narrowed_[t] = 0;
        }
        return taken;
    }

    std::uint32_t NewTerm(Cube cube) {
        cubes_.push_back(cube);
        fixed_.push_back(0);
        narrowed_.push_back(0);
        outputs_.resize(outputs_.size() + stride_, 0);
        return Terms() - 1;
    }
    void Serve(std::uint32_t t, std::uint32_t o) {
        outputs_[t * stride_ + o / 64] |= std::uint64_t{1} << (o % 64);
        counts_[o].Add(cubes_[t]);
    }
    void Unserve(std::uint32_t t, std::uint32_t o) {
        outputs_[t * stride_ + o / 64] &= ~(std::uint64_t{1} << (o % 64));
        counts_[o].Remove(cubes_[t]);
    }
    void Kill(std::uint32_t t) {
        ForEachOutput(t, [&](std::uint32_t o) { Unserve(t, o); });
    }
    // The term's cube replaced, for all its outputs.
    void Reshape(std::uint32_t t, Cube cube) {
        if (cube == cubes_[t]) return;
        ForEachOutput(t, [&](std::uint32_t o) {
            counts_[o].Remove(cubes_[t]);
            counts_[o].Add(cube);
        });
        cubes_[t] = cube;
    }

    // Adds what region brings to output o; false, part way, when it leaves
    // o's upper rows.
    bool Measure(Cube region, std::uint32_t o, Yield& yield) const {
        const OutputBounds& bounds = bounds_[o];
        const CoverCount& count = counts_[o];
        return ForEachWord(region, columns_, [&](std::uint32_t w, std::uint64_t bits) {
            if ((bounds.upper[w] & bits) != bits) return false;
            std::uint64_t once, any;
            count.Held(w, once, any);
            const std::uint64_t on = bounds.lower[w] & bits;
            yield.once += static_cast<std::uint64_t>(std::popcount(on & once));
            yield.held += static_cast<std::uint64_t>(std::popcount(on & any));
            yield.lower += static_cast<std::uint64_t>(std::popcount(on));
            return true;
        });
    }

    // Whether o may hold cube and has a lower row within it.
    bool Admits(Cube cube, std::uint32_t o) const {
        const OutputBounds& bounds = bounds_[o];
        bool lower = false;
        return ForEachWord(cube, columns_, [&](std::uint32_t w, std::uint64_t bits) {
            lower = lower || (bounds.lower[w] & bits) != 0;
            return (bounds.upper[w] & bits) == bits;
        }) && lower;
    }

    // The lower rows of o within cube that no term holds but one, added to span.
    bool AloneRows(Cube cube, std::uint32_t o, RowSpan& span) const {
        const OutputBounds& bounds = bounds_[o];
        const CoverCount& count = counts_[o];
        bool some = false;
        ForEachWord(cube, columns_, [&](std::uint32_t w, std::uint64_t bits) {
            std::uint64_t once, any;
            count.Held(w, once, any);
            const std::uint64_t alone = bounds.lower[w] & bits & once;
            span.Add(w, alone);
            some = some || alone;
            return true;
        });
        return some;
    }

    // Whether the term holds a lower row of o that no other term of o holds.
    bool Needed(std::uint32_t t, std::uint32_t o) const {
        const OutputBounds& bounds = bounds_[o];
        const CoverCount& count = counts_[o];
        return !ForEachWord(cubes_[t], columns_, [&](std::uint32_t w, std::uint64_t bits) {
            std::uint64_t once, any;
            count.Held(w, once, any);
            return (bounds.lower[w] & bits & once) == 0;
        });
    }

    // Each output lets go, in the terms' order, of the terms not fixed that
    // it can do without. An output's choices read and change its own counts
    // alone, so the outputs are taken on threads and the terms' output bits
    // cleared after. The terms that lost an output, in order.
    std::vector<std::uint32_t> DropUnneeded() {
        std::vector<std::vector<std::uint32_t>> dropped(Outputs());
        ForEachOnThreads(Workers(), Outputs(), [&](std::size_t i) {
            const auto o = static_cast<std::uint32_t>(i);
            for (std::uint32_t t = 0; t < Terms(); ++t) {
                if (fixed_[t] || !Serves(t, o) || Needed(t, o)) continue;
                counts_[o].Remove(cubes_[t]);
                dropped[o].push_back(t);
            }
        });
        std::vector<std::uint8_t> lost(Terms(), 0);
        for (std::uint32_t o = 0; o < Outputs(); ++o) {
            for (std::uint32_t t : dropped[o]) {
                outputs_[t * stride_ + o / 64] &= ~(std::uint64_t{1} << (o % 64));
                lost[t] = 1;
            }
        }
        std::vector<std::uint32_t> terms;
        for (std::uint32_t t = 0; t < Terms(); ++t) {
            if (lost[t]) terms.push_back(t);
        }
        return terms;
    }

    // The lower rows of o within cube that no term holds: (o, row) as one key.
    template <class Visit>
    void ForEachBareRow(Cube cube, std::uint32_t o, Visit visit) const {
        const OutputBounds& bounds = bounds_[o];
        const CoverCount& count = counts_[o];
        ForEachWord(cube, columns_, [&](std::uint32_t w, std::uint64_t bits) {
            std::uint64_t once, any;
            count.Held(w, once, any);
            for (std::uint64_t bare = bounds.lower[w] & bits & ~any; bare; bare &= bare - 1) {
                visit((std::uint64_t{o} << 32) | (std::uint64_t{w} << 6 | static_cast<std::uint64_t>(std::countr_zero(bare))));
            }
            return true;
        });
    }

    Cost CostNow() const {
        Cost cost;
        for (std::uint32_t t = 0; t < Terms(); ++t) {
            if (!Alive(t)) continue;
            ++cost.terms;
            cost.literals += static_cast<std::size_t>(cubes_[t].Literals());
        }
        return cost;
    }

    SharedCover Snapshot() const {
        SharedCover cover;
        cover.outputTerms.resize(Outputs());
        for (std::uint32_t t = 0; t < Terms(); ++t) {
            if (!Alive(t)) continue;
            const auto index = static_cast<std::uint32_t>(cover.terms.size());
            cover.terms.push_back(cubes_[t]);
            ForEachOutput(t, [&](std::uint32_t o) { cover.outputTerms[o].push_back(index); });
        }
        return cover;
    }

    // Dead terms dropped, the others renumbered in order.
    void Compact() {
        std::uint32_t kept = 0;
        for (std::uint32_t t = 0; t < Terms(); ++t) {
            if (!Alive(t)) continue;
            cubes_[kept] = cubes_[t];
            fixed_[kept] = fixed_[t];
            narrowed_[kept] = narrowed_[t];
            std::copy_n(outputs_.begin() + static_cast<std::ptrdiff_t>(t * stride_), stride_,
                        outputs_.begin() + static_cast<std::ptrdiff_t>(kept * stride_));
            ++kept;
        }
        cubes_.resize(kept);
        fixed_.resize(kept);
        narrowed_.resize(kept);
        outputs_.resize(kept * stride_);
    }

    const OutputBounds& Bounds(std::uint32_t o) const { return bounds_[o]; }

private:
    std::span<const OutputBounds> bounds_;
    std::size_t columns_;
    std::size_t stride_;  // words of output bits per term
    std::size_t workers_;
    std::vector<Cube> cubes_;
    std::vector<std::uint8_t> fixed_;  // an essential prime: never reduced, expanded or dropped
    std::vector<std::uint8_t> narrowed_;
    std::vector<std::uint64_t> outputs_;
    std::vector<CoverCount> counts_;
};

// The outputs term t does not serve that may hold its cube and gain a lower
// row by it: all the outputs its expansion may add, as the cube only grows.
// Found from the bounds alone, whatever the counts.
std::vector<std::uint32_t> Gainable(const TermCover& cover, std::uint32_t t) {
    std::vector<std::uint32_t> outputs;
    for (std::uint32_t o = 0; o < cover.Outputs(); ++o) {
        if (!cover.Serves(t, o) && cover.Admits(cover.CubeOf(t), o)) outputs.push_back(o);
    }
    return outputs;
}

// Drops literals of term t, and adds outputs of gainable (as Gainable finds
// them), until no more can be: each time the one that brings in the most
// rows only one other term holds. A literal that cannot be dropped now never
// can be later, as the cube only grows, so it is measured once and struck
// out.
class Expansion {
public:
    Expansion(TermCover& cover, std::uint32_t t, std::span<const std::uint32_t> gainable = {})
        : cover_(cover), t_(t), cube_(cover.CubeOf(t)) {
        for (std::uint32_t literals = cube_.mask; literals; literals &= literals - 1) {
            const auto k = static_cast<std::uint32_t>(std::countr_zero(literals));
            Raise raise{k, false, {}};
            if (MeasureServed(Flipped(k), raise.yield)) raises_.push_back(raise);
        }
        for (std::uint32_t o : gainable) {
            Raise raise{o, true, {}};
            cover.Measure(cube_, o, raise.yield);
            raises_.push_back(raise);
        }
    }

    void Run() {
        while (!raises_.empty()) {
            const auto best = std::max_element(raises_.begin(), raises_.end(), Weaker);
            const Raise raise = *best;
            *best = raises_.back();
            raises_.pop_back();
            if (raise.output) {
                AddOutput(raise.what);
            } else {
                DropLiteral(raise.what);
            }
        }
        cover_.Reshape(t_, cube_);
        for (std::uint32_t o : gained_) cover_.Serve(t_, o);
    }

private:
    Cube Flipped(std::uint32_t k) const { return {cube_.mask, cube_.value ^ (std::uint32_t{1} << k)}; }

    // Within every output the term serves or has gained.
    bool MeasureServed(Cube region, Yield& yield) const {
        bool within = true;
        cover_.ForEachOutput(t_, [&](std::uint32_t o) { within = within && cover_.Measure(region, o, yield); });
        for (std::uint32_t o : gained_) within = within && cover_.Measure(region, o, yield);
        return within;
    }

    // Each other literal's half now also takes its part of the new half;
    // each output's gain takes the new half.
    void DropLiteral(std::uint32_t k) {
        const Cube half = Flipped(k);
        std::erase_if(raises_, [&](Raise& other) {
            if (other.output) return !cover_.Measure(half, other.what, other.yield);
            const Cube quarter{half.mask, half.value ^ (std::uint32_t{1} << other.what)};
            return !MeasureServed(quarter, other.yield);
        });
        const std::uint32_t bit = std::uint32_t{1} << k;
        cube_.mask &= ~bit;
        cube_.value &= ~bit;
    }

    // Each literal's half must now lie within o's upper rows too.
    void AddOutput(std::uint32_t o) {
        std::erase_if(raises_, [&](Raise& other) {
            return !other.output && !cover_.Measure(Flipped(other.what), o, other.yield);
        });
        gained_.push_back(o);
    }

    TermCover& cover_;
    std::uint32_t t_;
    Cube cube_;
    std::vector<Raise> raises_;
    std::vector<std::uint32_t> gained_;
};

// The term shrunk to the least cube holding the rows that only it holds, and
// dropped from each output where it holds none; whether it was left as it
// was, cube and outputs.
bool Reduce(TermCover& cover, std::uint32_t t) {
    RowSpan span;
    const Cube cube = cover.CubeOf(t);
    std::vector<std::uint32_t> idle;
    cover.ForEachOutput(t, [&](std::uint32_t o) {
        if (!cover.AloneRows(cube, o, span)) idle.push_back(o);
    });
    for (std::uint32_t o : idle) cover.Unserve(t, o);
    if (span.Empty()) return false;
    const Cube reduced = span.Span(cover.Columns());
    cover.Reshape(t, reduced);
    return idle.empty() && reduced == cube;
}

// The terms that may change, in an order: by literals, fewest first when
// largestFirst, so that large terms shrink or grow before the small ones
// they might take over. Placed by counting the terms of each number of
// literals, which keeps the terms of one number in their order as a stable
// sort would.
std::vector<std::uint32_t> Order(const TermCover& cover, bool largestFirst) {
    const std::size_t columns = cover.Columns();
    const auto rank = [&](std::uint32_t t) {
        const auto literals = static_cast<std::size_t>(cover.CubeOf(t).Literals());
        return largestFirst ? literals : columns - literals;
    };
    std::vector<std::size_t> start(columns + 2, 0);
    for (std::uint32_t t = 0; t < cover.Terms(); ++t) {
        if (cover.Alive(t) && !cover.Fixed(t)) ++start[rank(t) + 1];
    }
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<std::uint32_t> order(start.back());
    for (std::uint32_t t = 0; t < cover.Terms(); ++t) {
        if (cover.Alive(t) && !cover.Fixed(t)) order[start[rank(t)]++] = t;
    }
    return order;
}

// Every term reduced; the terms it left as they were are marked, as they are
// still prime for their outputs.
std::vector<std::uint8_t> ReduceAll(TermCover& cover) {
    std::vector<std::uint8_t> kept(cover.Terms(), 0);
    for (std::uint32_t t : Order(cover, true)) kept[t] = Reduce(cover, t);
    return kept;
}

// Gainable for each term of order, found on threads.
std::vector<std::vector<std::uint32_t>> GainableOf(const TermCover& cover, const std::vector<std::uint32_t>& order) {
    std::vector<std::vector<std::uint32_t>> gainable(order.size());
    const std::size_t takes = (order.size() + TermsPerTake - 1) / TermsPerTake;
    ForEachOnThreads(cover.Workers(), takes, [&](std::size_t take) {
        const std::size_t last = std::min(order.size(), (take + 1) * TermsPerTake);
        for (std::size_t i = take * TermsPerTake; i < last; ++i) gainable[i] = Gainable(cover, order[i]);
    });
    return gainable;
}

// Every term expanded, what each may gain found first on threads, as that
// depends on the bounds alone. A term marked prime keeps its literals
// whatever the counts, and an output added only bounds them further: it
// only gains the outputs that may hold it.
void ExpandAll(TermCover& cover, bool outputsToo, bool largestFirst, const std::vector<std::uint8_t>& prime) {
    const std::vector<std::uint32_t> order = Order(cover, largestFirst);
    const std::vector<std::vector<std::uint32_t>> gainable =
        outputsToo ? GainableOf(cover, order) : std::vector<std::vector<std::uint32_t>>(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::uint32_t t = order[i];
        if (!prime[t]) {
            Expansion(cover, t, gainable[i]).Run();
        } else {
            for (std::uint32_t o : gainable[i]) cover.Serve(t, o);
        }
    }
}

// A connected part of the choice among loose terms: its columns (terms) and
// the rows only they can cover.
struct ChoicePart {
    std::vector<std::uint32_t> terms;
    CoverMatrix matrix;
};

// The rows the loose terms alone hold, once those terms are set aside (they
// serve no output then; served keeps what they did): each
// (output, row) a row of the matrix, each loose term a column, split into
// connected parts.
std::vector<ChoicePart> ChoiceParts(const TermCover& cover, const std::vector<std::uint32_t>& loose,
                                    const std::vector<std::vector<std::uint32_t>>& served) {
    constexpr std::uint32_t NoPart = ~std::uint32_t{0};
    std::vector<std::pair<std::uint64_t, std::uint32_t>> holds;  // (output and row, column)
    for (std::uint32_t c = 0; c < loose.size(); ++c) {
        for (std::uint32_t o : served[c]) {
            cover.ForEachBareRow(cover.CubeOf(loose[c]), o, [&](std::uint64_t key) { holds.emplace_back(key, c); });
        }
    }
    std::sort(holds.begin(), holds.end());
    // Columns joined by a shared row are one part.
    std::vector<std::uint32_t> parent(loose.size());
    std::iota(parent.begin(), parent.end(), 0u);
    const auto root = [&](std::uint32_t c) {
        while (parent[c] != c) c = parent[c] = parent[parent[c]];
        return c;
    };
    for (std::size_t i = 1; i < holds.size(); ++i) {
        if (holds[i].first == holds[i - 1].first) parent[root(holds[i].second)] = root(holds[i - 1].second);
    }
    std::vector<ChoicePart> parts;
    std::vector<std::uint32_t> partOf(loose.size(), NoPart), columnOf(loose.size(), 0);
    std::vector<std::uint32_t> used(loose.size(), 0);
    for (const auto& hold : holds) used[hold.second] = 1;
    for (std::uint32_t c = 0; c < loose.size(); ++c) {
        if (!used[c]) continue;
        std::uint32_t& part = partOf[root(c)];
        if (part == NoPart) {
            part = static_cast<std::uint32_t>(parts.size());
            parts.emplace_back();
        }
        partOf[c] = part;
        columnOf[c] = static_cast<std::uint32_t>(parts[part].terms.size());
        parts[part].terms.push_back(loose[c]);
        parts[part].matrix.columnRows.emplace_back();
        parts[part].matrix.cost.push_back(static_cast<std::uint32_t>(cover.CubeOf(loose[c]).Literals()));
    }
    for (std::size_t i = 0; i < holds.size(); ++i) {
        ChoicePart& part = parts[partOf[holds[i].second]];
        if (i == 0 || holds[i].first != holds[i - 1].first) ++part.matrix.rows;
        part.matrix.columnRows[columnOf[holds[i].second]].push_back(part.matrix.rows - 1);
    }
    return parts;
}

// The terms that hold no row alone set aside and the fewest of them that
// cover what only they can taken back: exactly when their part of the
// choice is small, greedily when not.
bool TakeBackFewest(TermCover& cover) {
    // Whether each term is loose, found on threads as it reads the counts alone.
    std::vector<std::uint8_t> isLoose(cover.Terms(), 0);
    const std::size_t takes = (cover.Terms() + TermsPerTake - 1) / TermsPerTake;
    ForEachOnThreads(cover.Workers(), takes, [&](std::size_t take) {
        const auto first = static_cast<std::uint32_t>(take * TermsPerTake);
        const std::uint32_t last = std::min(cover.Terms(), first + TermsPerTake);
        for (std::uint32_t t = first; t < last; ++t) {
            if (!cover.Alive(t) || cover.Fixed(t)) continue;
            bool needed = false;
            cover.ForEachOutput(t, [&](std::uint32_t o) { needed = needed || cover.Needed(t, o); });
            isLoose[t] = !needed;
        }
    });
    std::vector<std::uint32_t> loose;
    for (std::uint32_t t = 0; t < cover.Terms(); ++t) {
        if (isLoose[t]) loose.push_back(t);
    }
    if (loose.empty()) return false;
    // The loose terms' outputs, to serve again if chosen.
    std::vector<std::vector<std::uint32_t>> served(loose.size());
    for (std::size_t c = 0; c < loose.size(); ++c) {
        cover.ForEachOutput(loose[c], [&](std::uint32_t o) { served[c].push_back(o); });
    }
    for (std::uint32_t t : loose) cover.Kill(t);
    const std::vector<ChoicePart> parts = ChoiceParts(cover, loose, served);
    for (const ChoicePart& part : parts) {
        NodeBudget budget(ExactChoiceNodes);
        const std::vector<std::uint32_t> chosen =
            part.terms.size() <= ExactChoiceColumns ? MinimumCover(part.matrix, &budget) : GreedyCover(part.matrix);
        for (std::uint32_t c : chosen) {
            const std::uint32_t t = part.terms[c];
            const auto at = std::lower_bound(loose.begin(), loose.end(), t) - loose.begin();
            for (std::uint32_t o : served[static_cast<std::size_t>(at)]) cover.Serve(t, o);
        }
    }
    return true;
}

// Whether an output lets go of the terms it can do without when no term is
// loose. During the search it keeps them: a term held more than it need be
// leaves reduce room to shrink the terms beside it, and the rounds reach
// fewer terms so (measured on random outputs: 2097 terms against 2206 on
// four of 12 inputs). The cover the search returns lets go of them all.
enum class Slack { Kept, Dropped };

// Drops terms and outputs of terms until each output needs every term it
// keeps: TakeBackFewest, then each output lets go of the terms it can do
// without (with slack kept, only after some term was loose), and the terms
// left narrowed so are marked.
void DropRedundant(TermCover& cover, Slack slack) {
    if (!TakeBackFewest(cover) && slack == Slack::Kept) return;
    for (std::uint32_t t : cover.DropUnneeded()) {
        if (cover.Alive(t)) cover.MarkNarrowed(t);
    }
    cover.Compact();
}

// DropRedundant, and the terms it narrowed expanded again within the outputs
// they keep, until none grows: every term of the cover is then prime (and,
// with slack dropped, every output needs each of its terms). Only the
// narrowed terms are expanded, as the others are as expand left them.
void Irredundant(TermCover& cover, Slack slack = Slack::Kept) {
    DropRedundant(cover, slack);
    for (std::vector<std::uint32_t> narrowed = cover.TakeNarrowed(); !narrowed.empty();
         narrowed = cover.TakeNarrowed()) {
        bool grew = false;
        for (std::uint32_t t : narrowed) {
            const Cube before = cover.CubeOf(t);
            Expansion(cover, t).Run();
            grew = grew || cover.CubeOf(t) != before;
        }
        if (!grew) return;
        DropRedundant(cover, slack);
    }
}

std::uint64_t Key(Cube cube) { return std::uint64_t{cube.mask} << 32 | cube.value; }

// Each term reduced on its own against the cover as it stands, not one after
// another, and expanded again; the new primes join the cover and the choice
// of Irredundant decides which terms stay.
void LastGasp(TermCover& cover) {
    std::vector<std::pair<Cube, std::vector<std::uint32_t>>> reduced;
    for (std::uint32_t t = 0; t < cover.Terms(); ++t) {
        if (!cover.Alive(t) || cover.Fixed(t)) continue;
        RowSpan span;
        std::vector<std::uint32_t> outputs;
        cover.ForEachOutput(t, [&](std::uint32_t o) {
            if (cover.AloneRows(cover.CubeOf(t), o, span)) outputs.push_back(o);
        });
        if (!span.Empty() && span.Span(cover.Columns()) != cover.CubeOf(t)) {
            reduced.emplace_back(span.Span(cover.Columns()), std::move(outputs));
        }
    }
    std::vector<std::uint64_t> present;
    for (std::uint32_t t = 0; t < cover.Terms(); ++t) {
        if (cover.Alive(t)) present.push_back(Key(cover.CubeOf(t)));
    }
    std::sort(present.begin(), present.end());
    for (const auto& [cube, outputs] : reduced) {
        const std::uint32_t t = cover.NewTerm(cube);
        for (std::uint32_t o : outputs) cover.Serve(t, o);
        Expansion(cover, t, Gainable(cover, t)).Run();
        if (std::binary_search(present.begin(), present.end(), Key(cover.CubeOf(t)))) cover.Kill(t);
    }
    Irredundant(cover);
}

// The table's words a pass over the cover meets: what a round costs, near
// enough, as each term is measured over the words it meets once for each
// literal in each output it serves, and once for each output.
std::uint64_t PassWork(const TermCover& cover) {
    const std::uint32_t high = cover.Columns() > 6 ? (std::uint32_t{1} << (cover.Columns() - 6)) - 1 : 0;
    std::uint64_t work = 0;
    for (std::uint32_t t = 0; t < cover.Terms(); ++t) {
        if (!cover.Alive(t)) continue;
        const auto words = std::uint64_t{1} << std::popcount(high & ~(cover.CubeOf(t).mask >> 6));
        std::uint64_t served = 0;
        cover.ForEachOutput(t, [&](std::uint32_t) { ++served; });
        work += words * (static_cast<std::uint64_t>(cover.CubeOf(t).Literals()) * served + cover.Outputs()) + TermWork;
    }
    return work;
}

// The best cover met and how much work is left.
class Search {
public:
    Search(const TermCover& cover, SharedCover start)
        : best_(std::move(start)), cost_(cover.CostNow()), left_(cover.Outputs() > 1 ? SharedWorkBudget : WorkBudget) {}

    // Whether a step costing about `passes` passes over the cover fits.
    bool Afford(const TermCover& cover, std::uint64_t passes) {
        const std::uint64_t work = PassWork(cover) * passes;
        if (work > left_) {
            spent_ = true;
            return false;
        }
        left_ -= work;
        return true;
    }

    // The first round is made whatever it costs: one pass, linear in the
    // cover.
    void Charge(const TermCover& cover, std::uint64_t passes) {
        left_ -= std::min(left_, PassWork(cover) * passes);
    }

    // Keeps the cover if it is the best; the terms it has fewer than the best.
    std::size_t Record(const TermCover& cover) {
        const Cost cost = cover.CostNow();
        current_ = cost < cost_;
        if (!current_) return 0;
        const std::size_t gain = cost_.terms - cost.terms;
        cost_ = cost;
        best_ = cover.Snapshot();
        return gain;
    }

    std::size_t Terms() const { return cost_.terms; }
    Cost CostNow() const { return cost_; }
    // Whether a step was refused for want of work left.
    bool Spent() const { return spent_; }
    // Whether the cover as it stood at the last Record is the best.
    bool Current() const { return current_; }
    SharedCover Best() { return std::move(best_); }

private:
    SharedCover best_;
    Cost cost_;
    std::uint64_t left_;
    bool spent_ = false;
    bool current_ = false;
};

void Round(TermCover& cover, bool largestFirst) {
    const std::vector<std::uint8_t> prime = ReduceAll(cover);
    ExpandAll(cover, cover.Outputs() > 1, largestFirst, prime);
    Irredundant(cover);
}

// Reduce, expand and irredundant while a round takes off a share of the
// terms, then a last gasp, and again while that takes off any. A round
// seldom gains much after one that gained little, while a last gasp often
// still does. Whether the best cover improved.
bool Descend(TermCover& cover, Search& search, bool largestFirst) {
    const Cost start = search.CostNow();
    while (search.Afford(cover, RoundPasses)) {
        Round(cover, largestFirst);
        if (search.Record(cover) > search.Terms() / LittleGain) continue;
        if (!search.Afford(cover, GaspPasses)) break;
        LastGasp(cover);
        if (search.Record(cover) == 0) break;
    }
    return search.CostNow() < start;
}

// The best cover met, and whether the cover the search left is that one.
struct Improved {
    SharedCover best;
    bool left;
};

// One round, then descents from where the last stopped, expanding the
// smallest terms first and then the largest, until one of each gains
// nothing. Stops early where the work would exceed the budget.
Improved Improve(TermCover& cover, SharedCover start) {
    Search search(cover, std::move(start));
    search.Charge(cover, RoundPasses);
    Round(cover, false);
    search.Record(cover);
    for (int idle = 0, descent = 0; idle < 2 && !search.Spent(); ++descent) {
        idle = Descend(cover, search, descent % 2 == 1) ? 0 : idle + 1;
    }
    return {search.Best(), search.Current()};
}

// The only output's essential primes, fixed for good.
void FixEssentials(TermCover& cover) {
    for (std::uint32_t t = 0; t < cover.Terms(); ++t) {
        if (cover.Alive(t) && IsEssentialPrime(cover.CubeOf(t), cover.Bounds(0).lower, cover.Bounds(0).upper, cover.Columns())) cover.Fix(t);
    }
}
}  // namespace

CubeList ExpandReduceCover(const std::uint64_t* lower, const std::uint64_t* upper, std::size_t columns) {
    SharedCover start;
    start.outputTerms.emplace_back();
    for (const Cube& cube : IrredundantPrimeCover(lower, upper, columns)) {
        start.outputTerms[0].push_back(static_cast<std::uint32_t>(start.terms.size()));
        start.terms.push_back(cube);
    }
    const OutputBounds bounds[] = {{lower, upper}};
    TermCover cover(bounds, columns, start);
    FixEssentials(cover);
    CubeList cubes;
    for (const Cube& cube : Improve(cover, std::move(start)).best.terms) cubes.Push(cube);
    return cubes;
}

SharedCover ImproveSharedCover(std::span<const OutputBounds> outputs, std::size_t columns, const SharedCover& start) {
    TermCover cover(outputs, columns, start);
    Improved improved = Improve(cover, start);
    // The search's cover is made again only where it went on past its best.
    if (!improved.left) cover = TermCover(outputs, columns, improved.best);
    Irredundant(cover, Slack::Dropped);
    return cover.Snapshot();
}
