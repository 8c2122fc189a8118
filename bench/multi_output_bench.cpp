// How long the outputs of a function of up to 10 inputs take to be minimised
// together (FunctionCover), with the distinct terms and literals of the
// result against those of each output minimised alone (FormCubes, identical
// terms merged) as counters:
//
//   Random/INPUTS/OUTPUTS/ON/DC   each row of each output ON with chance ON
//                                 percent, don't-care with chance DC
//   Adder/4, Adder/5              the sum of two numbers of 4 (5) bits
//   Multiplier/4                  the product of two numbers of 4 bits
//   SevenSegment                  a decimal digit's segments, rows 10-15 don't-care
//
// Not part of make bench: where most rows are to be covered the exact search
// can run for hours, so pick cases with --benchmark_filter (and bound a run
// with timeout(1) from outside).

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "analysis/minimal_forms.h"
#include "analysis/shared_cover.h"
#include "bench_functions.h"

namespace {
std::pair<std::size_t, std::size_t> AloneSize(const Function& function, FormKind kind) {
    std::set<std::pair<std::uint32_t, std::uint32_t>> terms;
    std::size_t literals = 0;
    for (const OutputRows& rows : function.rows) {
        for (const Cube& cube : FormCubes(rows, kind)) {
            if (terms.insert({cube.mask, cube.value}).second) literals += static_cast<std::size_t>(cube.Literals());
        }
    }
    return {terms.size(), literals};
}

void Together(benchmark::State& state, const std::shared_ptr<const Function>& shared, FormKind kind) {
    const Function& function = *shared;
    SharedCover cover;
    for (auto _ : state) {
        cover = FunctionCover(function, kind);
        benchmark::DoNotOptimize(cover.terms.data());
    }
    const auto [terms, literals] = AloneSize(function, kind);
    state.counters["terms"] = static_cast<double>(cover.terms.size());
    state.counters["literals"] = static_cast<double>(cover.Literals());
    state.counters["aloneTerms"] = static_cast<double>(terms);
    state.counters["aloneLiterals"] = static_cast<double>(literals);
}

// Function is move-only; the benchmark copies its arguments.
void Register(const std::string& name, Function function) {
    const auto shared = std::make_shared<const Function>(std::move(function));
    for (const auto& [kind, suffix] :
         {std::pair{FormKind::SumOfProducts, "/sop"}, std::pair{FormKind::ProductOfSums, "/pos"}}) {
        benchmark::RegisterBenchmark((name + suffix).c_str(), Together, shared, kind)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
}
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (std::size_t inputs : {8u, 10u}) {
        for (std::size_t outputs : {4u, 8u}) {
            for (unsigned on : {10u, 30u, 50u, 70u}) {
                for (unsigned dontCare : {0u, 10u}) {
                    Register("Random/" + std::to_string(inputs) + "/" + std::to_string(outputs) + "/" +
                                 std::to_string(on) + "/" + std::to_string(dontCare),
                             RandomFunction(inputs, outputs, on, dontCare));
                }
            }
        }
    }
    Register("Adder/4", AdderFunction(4));
    Register("Adder/5", AdderFunction(5));
    Register("Multiplier/4", MultiplierFunction(4));
    Register("SevenSegment", SevenSegmentFunction());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
