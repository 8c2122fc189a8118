// The exact forms up to 10 inputs, timed one by one (not pass/fail): a suite
// of random functions of 6 to 10 inputs at 10 to 90% true, the dense cases
// by name (9 inputs at 90% true, 10 at 70% and 95%, the product of sums of
// "x mod 5 = 0" over 8 bits and of sparse functions of 10 inputs), and
// functions of several outputs minimised together, their distinct terms
// counted once.
// Each search stops after LIMIT seconds (the first argument, 20 by default);
// a stopped one is listed with its best cover and its bound.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "analysis/cover_watch.h"
#include "analysis/minimal_forms.h"
#include "analysis/shared_cover.h"
#include "bench_functions.h"

namespace {
using Clock = std::chrono::steady_clock;

class Deadline final : public CoverWatch {
public:
    explicit Deadline(double seconds)
        : end_(Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))) {}

    bool KeepGoing(const CoverProgress&) override { return Clock::now() < end_; }
    void Ended(const CoverProgress& last, bool provenMinimal) override {
        end = last;
        proven = provenMinimal;
    }

    CoverProgress end;
    bool proven = true;

private:
    Clock::time_point end_;
};

struct Case {
    std::string name;
    std::size_t inputs;
    std::vector<std::uint64_t> on;
    FormKind kind;
};

struct Run {
    double seconds;
    std::size_t terms, literals;
    bool proven;
    std::uint32_t bound;
};

Case Random(std::size_t inputs, int percent, unsigned seed, FormKind kind) {
    Case c{std::to_string(inputs) + " inputs, " + std::to_string(percent) + "% true, seed " + std::to_string(seed) +
               (kind == FormKind::SumOfProducts ? ", sop" : ", pos"),
           inputs, std::vector<std::uint64_t>(inputs > 6 ? std::size_t{1} << (inputs - 6) : 1, 0), kind};
    std::mt19937_64 random(seed);
    for (std::uint32_t r = 0; r < (1u << inputs); ++r) {
        if (random() % 100 < static_cast<unsigned>(percent)) c.on[r >> 6] |= std::uint64_t{1} << (r & 63);
    }
    return c;
}

Case MultiplesOfFive() {
    Case c{"x mod 5 = 0 over 8 bits, pos", 8, std::vector<std::uint64_t>(4, 0), FormKind::ProductOfSums};
    for (std::uint32_t x = 0; x < 256; x += 5) c.on[x >> 6] |= std::uint64_t{1} << (x & 63);
    return c;
}

Run Minimise(const Case& c, double limit) {
    Deadline watch(limit);
    const Clock::time_point start = Clock::now();
    const CubeList cubes = FormCubes(c.on.data(), nullptr, c.inputs, c.kind, &watch);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return {seconds, cubes.Size(), cubes.Literals(), watch.proven, watch.end.bound};
}

Run MinimiseTogether(const Function& function, FormKind kind, double limit) {
    Deadline watch(limit);
    const Clock::time_point start = Clock::now();
    const SharedCover cover = FunctionCover(function, kind, &watch);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return {seconds, cover.terms.size(), cover.Literals(), watch.proven, watch.end.bound};
}

void Print(const std::string& name, const Run& run) {
    std::printf("  %-40s %4zu terms %5zu literals %9.3f s%s", name.c_str(), run.terms, run.literals, run.seconds,
                run.proven ? "\n" : "");
    if (!run.proven) std::printf("  not proven minimal, bound %u\n", run.bound);
    std::fflush(stdout);  // a line at a time, as the slow ones come
}

// Several outputs, as the sum of products and the product of sums.
void PrintTogether(const std::string& name, const Function& function, double limit) {
    Print(name + ", sop", MinimiseTogether(function, FormKind::SumOfProducts, limit));
    Print(name + ", pos", MinimiseTogether(function, FormKind::ProductOfSums, limit));
}
}  // namespace

int main(int argc, char** argv) {
    const double limit = argc > 1 ? std::atof(argv[1]) : 20;
    std::printf("exact forms, each search stopped after %g s\n\nrandom functions of 6 to 10 inputs:\n", limit);
    std::vector<double> times;
    std::vector<std::pair<Case, Run>> slowest;
    for (std::size_t inputs : {6, 7, 8, 9, 10}) {
        for (int percent : {10, 30, 50, 70, 90}) {
            for (unsigned seed = 1; seed <= 4; ++seed) {
                for (FormKind kind : {FormKind::SumOfProducts, FormKind::ProductOfSums}) {
                    const Case c = Random(inputs, percent, seed, kind);
                    const Run run = Minimise(c, limit);
                    times.push_back(run.seconds);
                    if (run.seconds > 1 || !run.proven) slowest.emplace_back(c, run);
                }
            }
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("  %zu functions: median %.4f s, maximum %.3f s; over a second:\n", times.size(),
                times[times.size() / 2], times.back());
    for (const auto& [c, run] : slowest) Print(c.name, run);

    std::printf("\nthe dense cases:\n");
    std::vector<Case> dense;
    for (unsigned seed = 1; seed <= 3; ++seed) dense.push_back(Random(9, 90, seed, FormKind::SumOfProducts));
    dense.push_back(Random(10, 70, 1, FormKind::SumOfProducts));
    dense.push_back(Random(10, 95, 1, FormKind::SumOfProducts));
    dense.push_back(MultiplesOfFive());
    dense.push_back(Random(10, 10, 1, FormKind::ProductOfSums));
    for (const Case& c : dense) Print(c.name, Minimise(c, limit));

    std::printf("\nseveral outputs together:\n");
    for (const auto& [inputs, outputs] : {std::pair{8, 4}, std::pair{8, 8}, std::pair{10, 4}}) {
        for (unsigned on : {10u, 30u, 50u}) {
            for (unsigned dontCare : {0u, 10u}) {
                char name[64];
                std::snprintf(name, sizeof name, "%d outputs of %d, %u%% on, %u%% -", outputs, inputs, on, dontCare);
                PrintTogether(name, RandomFunction(inputs, outputs, on, dontCare), limit);
            }
        }
    }
    PrintTogether("adder of 4 bits (8 inputs, 5 outputs)", AdderFunction(4), limit);
    PrintTogether("adder of 5 bits (10 inputs, 6 outputs)", AdderFunction(5), limit);
    PrintTogether("multiplier of 4 bits (8 in, 8 out)", MultiplierFunction(4), limit);
    PrintTogether("seven segments (4 inputs, 7 outputs)", SevenSegmentFunction(), limit);
}
