// The heuristic minimal forms above 10 inputs against the prime irredundant
// cover they start from (not pass/fail):
//
//   Words/n        the table of a 960-character expression of n variables
//                  made: the time the heuristic's should be compared with
//   Single/...     one output: random functions 10, 50 and 90% true of 11 to
//                  20 inputs; symmetric ones, those of weight 3 to 7 of 10
//                  variables and of weight 3 to 6 of 9 with unused variables
//                  beside them (at 10 and 9 inputs the exact forms), and one
//                  of 16 inputs
//   Near/...       one output of 11 to 13 inputs, where the cover from all
//                  primes under a bounded search may beat the heuristic's:
//                  random functions 10 to 90% true, alone and with a fifth
//                  of the other rows don't-cares, both kinds, and a
//                  symmetric one of 12
//   Shared/...     several outputs as one cover, a term held by several
//                  counted once: 4 and 8 random outputs, the sum of two
//                  numbers, and outputs that are each a sum of cubes from
//                  one pool
//
// Each row's time is the heuristic's, its start included; start_terms and
// terms are the start's and the result's terms (distinct terms for several
// outputs), ratio the result's over the start's, start_s the start's time;
// for several outputs single_terms is the distinct terms of each output's
// own heuristic form, before the outputs are improved together. Near/...
// rows give the heuristic's terms, literals and time alone (heuristic_*,
// what the form was before the search from all primes) beside the form's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <memory>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "analysis/expand_reduce.h"
#include "analysis/isop.h"
#include "analysis/minimal_forms.h"
#include "analysis/prime_covering.h"
#include "analysis/question.h"
#include "analysis/shared_cover.h"
#include "analysis/truth_table.h"
#include "bench_expressions.h"
#include "bench_functions.h"
#include "recording_shell.h"
#include "table/function.h"

namespace {
using Clock = std::chrono::steady_clock;

double SecondsOf(auto work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each row on with probability percent / 100.
OutputRows RandomRows(std::size_t inputs, int percent, std::mt19937_64& random) {
    OutputRows rows(inputs);
    std::bernoulli_distribution on(percent / 100.0);
    for (std::uint32_t row = 0; row < rows.Rows(); ++row) {
        if (on(random)) rows.Set(row, RowValue::On);
    }
    return rows;
}

// Each row on with probability percent / 100, and each other row a
// don't-care with probability dontCare / 100.
OutputRows RandomRows(std::size_t inputs, int percent, int dontCare, std::mt19937_64& random) {
    OutputRows rows(inputs);
    std::bernoulli_distribution on(percent / 100.0), either(dontCare / 100.0);
    for (std::uint32_t row = 0; row < rows.Rows(); ++row) {
        if (on(random)) {
            rows.Set(row, RowValue::On);
        } else if (either(random)) {
            rows.Set(row, RowValue::DontCare);
        }
    }
    return rows;
}

// On where the first `weighted` inputs have between low and high true; the
// others are unused.
OutputRows SymmetricRows(std::size_t inputs, std::size_t weighted, int low, int high) {
    OutputRows rows(inputs);
    const std::uint32_t used = (std::uint32_t{1} << weighted) - 1;
    for (std::uint32_t row = 0; row < rows.Rows(); ++row) {
        const int weight = std::popcount(row & used);
        if (weight >= low && weight <= high) rows.Set(row, RowValue::On);
    }
    return rows;
}

// Each output the sum of `each` cubes of `literals` literals from one pool of
// `pool` cubes, so that the outputs have terms to share.
std::vector<OutputRows> PooledOutputs(std::size_t inputs, std::size_t outputs, std::size_t pool, std::size_t each,
                                      int literals, std::mt19937_64& random) {
    std::vector<Cube> cubes;
    std::uniform_int_distribution<std::uint32_t> column(0, static_cast<std::uint32_t>(inputs) - 1);
    while (cubes.size() < pool) {
        Cube cube;
        while (cube.Literals() < literals) {
            const std::uint32_t bit = std::uint32_t{1} << column(random);
            cube.mask |= bit;
            if (random() & 1) cube.value |= bit;
        }
        cubes.push_back(cube);
    }
    std::uniform_int_distribution<std::size_t> pick(0, pool - 1);
    std::vector<OutputRows> result;
    for (std::size_t o = 0; o < outputs; ++o) {
        std::vector<Cube> mine;
        for (std::size_t i = 0; i < each; ++i) mine.push_back(cubes[pick(random)]);
        OutputRows& rows = result.emplace_back(inputs);
        for (std::uint32_t row = 0; row < rows.Rows(); ++row) {
            for (const Cube& cube : mine) {
                if (cube.Contains(row)) {
                    rows.Set(row, RowValue::On);
                    break;
                }
            }
        }
    }
    return result;
}

void WordsBench(benchmark::State& state, int n) {
    for (auto _ : state) {
        std::string text = LongExpression(n);
        RecordingShell shell;
        PreparedExpression expression(text.data(), shell);
        PrepareQuestion(expression, shell);
        benchmark::DoNotOptimize(TruthTableOf(expression).Data());
    }
}

void SingleBench(benchmark::State& state, const OutputRows* function) {
    const OutputRows& rows = *function;
    std::size_t start = 0;
    const double startSeconds =
        SecondsOf([&] { start = IrredundantPrimeCover(rows.On(), rows.On(), rows.Inputs()).Size(); });
    std::size_t terms = 0;
    for (auto _ : state) terms = FormCubes(rows, FormKind::SumOfProducts).Size();
    state.counters["start_terms"] = static_cast<double>(start);
    state.counters["terms"] = static_cast<double>(terms);
    state.counters["ratio"] = static_cast<double>(terms) / static_cast<double>(start);
    state.counters["start_s"] = startSeconds;
}

struct NearCase {
    OutputRows rows;
    FormKind kind;
};

void NearBench(benchmark::State& state, const NearCase* near) {
    const OutputRows& rows = near->rows;
    const RowInterval interval(rows.On(), rows.HasDontCares() ? rows.DontCare() : nullptr, rows.Inputs(), near->kind);
    CubeList heuristic;
    const double heuristicSeconds =
        SecondsOf([&] { heuristic = ExpandReduceCover(interval.Lower(), interval.Upper(), rows.Inputs()); });
    CubeList cubes;
    for (auto _ : state) cubes = FormCubes(rows, near->kind);
    state.counters["heuristic_terms"] = static_cast<double>(heuristic.Size());
    state.counters["heuristic_literals"] = static_cast<double>(heuristic.Literals());
    state.counters["heuristic_s"] = heuristicSeconds;
    state.counters["terms"] = static_cast<double>(cubes.Size());
    state.counters["literals"] = static_cast<double>(cubes.Literals());
}

// The cubes of each output's cover, a cube held by several outputs kept once.
template <class Cover>
std::size_t DistinctTerms(const Function& function, Cover cover) {
    std::vector<std::uint64_t> distinct;
    for (const OutputRows& rows : function.rows) {
        for (const Cube& cube : cover(rows)) {
            distinct.push_back(std::uint64_t{cube.mask} << 32 | cube.value);
        }
    }
    std::sort(distinct.begin(), distinct.end());
    return static_cast<std::size_t>(std::unique(distinct.begin(), distinct.end()) - distinct.begin());
}

void SharedBench(benchmark::State& state, const Function* kept) {
    const Function& function = *kept;
    std::size_t start = 0;
    const double startSeconds = SecondsOf([&] {
        start = DistinctTerms(function, [](const OutputRows& rows) {
            return IrredundantPrimeCover(rows.On(), rows.On(), rows.Inputs());
        });
    });
    const std::size_t single =
        DistinctTerms(function, [](const OutputRows& rows) { return FormCubes(rows, FormKind::SumOfProducts); });
    SharedCover cover;
    for (auto _ : state) cover = FunctionCover(function, FormKind::SumOfProducts);
    state.counters["start_terms"] = static_cast<double>(start);
    state.counters["terms"] = static_cast<double>(cover.terms.size());
    state.counters["ratio"] = static_cast<double>(cover.terms.size()) / static_cast<double>(start);
    state.counters["start_s"] = startSeconds;
    state.counters["single_terms"] = static_cast<double>(single);
}

template <class... Args>
void Add(const std::string& name, Args&&... args) {
    benchmark::RegisterBenchmark(name.c_str(), std::forward<Args>(args)...)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

// The functions are made once, before the runs, and live to the end.
template <class T>
const T* Keep(T value) {
    static std::vector<std::unique_ptr<T>> kept;
    kept.push_back(std::make_unique<T>(std::move(value)));
    return kept.back().get();
}
}  // namespace

int main(int argc, char** argv) {
    std::mt19937_64 random(20240229);
    for (int n : {16, 20}) Add("Words/" + std::to_string(n), WordsBench, n);
    for (int n : {11, 12, 14, 16, 18, 20}) {
        for (int percent : {10, 50, 90}) {
            Add("Single/random" + std::to_string(percent) + "/" + std::to_string(n), SingleBench,
                Keep(RandomRows(static_cast<std::size_t>(n), percent, random)));
        }
    }
    for (int n : {10, 11, 14, 16, 20}) {
        Add("Single/weight3to7of10/" + std::to_string(n), SingleBench,
            Keep(SymmetricRows(static_cast<std::size_t>(n), 10, 3, 7)));
    }
    for (int n : {9, 11, 14, 16, 20}) {
        Add("Single/weight3to6of9/" + std::to_string(n), SingleBench,
            Keep(SymmetricRows(static_cast<std::size_t>(n), 9, 3, 6)));
    }
    Add("Single/weight5to11of16/16", SingleBench, Keep(SymmetricRows(16, 16, 5, 11)));
    for (std::size_t bits : {6, 7, 8}) {
        Add("Shared/adder/" + std::to_string(2 * bits), SharedBench, Keep(AdderFunction(bits)));
    }
    for (int n : {12, 16, 20}) {
        std::vector<OutputRows> outputs;
        for (int o = 0; o < 4; ++o) outputs.push_back(RandomRows(static_cast<std::size_t>(n), 50, random));
        Add("Shared/random50x4/" + std::to_string(n), SharedBench, Keep(FunctionOfOutputs(std::move(outputs))));
        Add("Shared/pooled8/" + std::to_string(n), SharedBench,
            Keep(FunctionOfOutputs(PooledOutputs(static_cast<std::size_t>(n), 8, 48, 12, n / 2, random))));
    }
    // Made after the others, so that theirs stay the functions they were.
    for (int n : {16, 20}) {
        std::vector<OutputRows> outputs;
        for (int o = 0; o < 8; ++o) outputs.push_back(RandomRows(static_cast<std::size_t>(n), 50, random));
        Add("Shared/random50x8/" + std::to_string(n), SharedBench, Keep(FunctionOfOutputs(std::move(outputs))));
    }
    std::mt19937_64 nearRandom(20261225);
    for (int n : {11, 12, 13}) {
        for (int percent : {10, 30, 50, 70, 90}) {
            for (int dontCare : {0, 20}) {
                for (FormKind kind : {FormKind::SumOfProducts, FormKind::ProductOfSums}) {
                    Add("Near/random" + std::to_string(percent) + (dontCare ? "dc" : "") +
                            (kind == FormKind::SumOfProducts ? "/sop/" : "/pos/") + std::to_string(n),
                        NearBench, Keep(NearCase{RandomRows(static_cast<std::size_t>(n), percent, dontCare, nearRandom), kind}));
                }
            }
        }
    }
    Add("Near/weight4to8of12/sop/12", NearBench, Keep(NearCase{SymmetricRows(12, 12, 4, 8), FormKind::SumOfProducts}));
    Add("Near/weight5to7of12/sop/12", NearBench, Keep(NearCase{SymmetricRows(12, 12, 5, 7), FormKind::SumOfProducts}));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
