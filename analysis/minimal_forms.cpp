#include "analysis/minimal_forms.h"

#include <algorithm>
#include <bit>
#include <new>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/bounded_prime_cover.h"
#include "analysis/exact_cover.h"
#include "analysis/expand_reduce.h"
#include "analysis/form_text.h"
#include "analysis/function_support.h"
#include "analysis/prime_covering.h"

namespace {
// The fewest cubes, then the fewest literals, that cover the rows of lower
// with primes of upper.
CubeList ExactCubes(const RowInterval& interval, std::size_t inputs, CoverWatch* watch) {
    const PrimeCovering problem = PrimeCoveringOf(interval, inputs);
    CubeList cubes;
    if (problem.matrix.rows == 0) return cubes;
    for (std::uint32_t c : MinimumCover(problem.matrix, watch)) cubes.Push(problem.primes[c].cube);
    return cubes;
}

// Fewer cubes, or as many and fewer literals.
bool Smaller(const CubeList& a, const CubeList& b) {
    return std::make_tuple(a.Size(), a.Literals()) < std::make_tuple(b.Size(), b.Literals());
}

// The heuristic's cover, or the bounded search's from all primes where that
// is affordable and smaller.
CubeList HeuristicCubes(const RowInterval& interval, std::size_t inputs) {
    CubeList heuristic = ExpandReduceCover(interval.Lower(), interval.Upper(), inputs);
    if (inputs > MaxPrimeColumns || EveryCubeEssential(heuristic, interval, inputs)) return heuristic;
    std::optional<CubeList> searched = BoundedPrimeCover(interval, inputs);
    if (searched && Smaller(*searched, heuristic)) return std::move(*searched);
    return heuristic;
}

// The form when every input counts.
CubeList FormCubesOverAll(const std::uint64_t* on, const std::uint64_t* dontCare, std::size_t inputs, FormKind kind,
                          CoverWatch* watch) {
    const RowInterval interval(on, dontCare, inputs, kind);
    return inputs <= MaxTabulatedColumns ? ExactCubes(interval, inputs, watch) : HeuristicCubes(interval, inputs);
}
}  // namespace

CubeList FormCubes(const std::uint64_t* on, const std::uint64_t* dontCare, std::size_t inputs, FormKind kind,
                   CoverWatch* watch) {
    const SupportRows over(on, dontCare, inputs);
    CubeList cubes = FormCubesOverAll(over.On(), over.DontCare(), over.Inputs(), kind, watch);
    for (Cube& cube : cubes) cube = over.Back(cube);
    return cubes;
}

CubeList FormCubes(const OutputRows& rows, FormKind kind, CoverWatch* watch) {
    return FormCubes(rows.On(), rows.HasDontCares() ? rows.DontCare() : nullptr, rows.Inputs(), kind, watch);
}

CubeList FormCubes(const TruthTable& table, FormKind kind, CoverWatch* watch) {
    return FormCubes(table.Data(), nullptr, table.Variables(), kind, watch);
}

AnswerOutcome WriteFormOfExpression(char* text, FormKind kind, WarningSink& warnings, ChunkSink& sink,
                                    CoverWatch* watch) {
    PreparedExpression expression(text, warnings);
    return Answering(warnings, [&] {
        if (AnswerOutcome prepared = PrepareQuestion(expression, warnings); prepared != AnswerOutcome::Answered) {
            return prepared;
        }
        CubeList cubes = FormCubes(TruthTableOf(expression), kind, watch);
        return WriteForm(cubes, kind, expression.RowColumns(), sink) ? AnswerOutcome::Answered
                                                                     : AnswerOutcome::WriteFailed;
    });
}
