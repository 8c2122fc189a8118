// How fast tables are made, against the floor of merely filling the same bytes.
//
//   BuildTable      the window's path: one block of the table's exact size
//   Faithful        the evaluator run row by row on a fresh copy of the text
//   Memset          a freshly allocated block of the same size, filled: the floor
//   Cli             quorvane-cli writing the table in each format to /dev/null, as a process,
//                   and with --steps in text and csv
//   WriteFloor      a small C program writing as many bytes through 64 KiB
//   FromPla         quorvane-cli reading a PLA of 100,000 cubes over 25 inputs
//                   and writing its table, against the table of an expression
//                   of 25 variables, which has the same bytes
//
// Each row of the summary gives bytes per second and the ratio of its time to
// its floor's, measured in the same run.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench_expressions.h"
#include "reference_table.h"
#include "run_to_null.h"
#include "table/table_builder.h"

namespace {
class NullShell final : public TableShell {
public:
    void ShowWarning(WarningOwner, const char* text) override { std::fprintf(stderr, "%s\n", text); }
    void ReplaceOutput(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
};

void BuildTableBench(benchmark::State& state, std::string expression, int n) {
    NullShell shell;
    for (auto _ : state) {
        std::string text = expression;
        BuildTable(text.data(), shell);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TableSize(n)));
}

// The builder's original loop, the tests' reference: a fresh copy of the text
// evaluated per row.
void FaithfulBench(benchmark::State& state, std::string expression, int n) {
    for (auto _ : state) benchmark::DoNotOptimize(ReferenceBuild(expression));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TableSize(n)));
}

void MemsetBench(benchmark::State& state, int n) {
    for (auto _ : state) {
        char* block = static_cast<char*>(std::malloc(TableSize(n)));
        std::memset(block, 'T', TableSize(n));
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TableSize(n)));
}

void ProcessBench(benchmark::State& state, std::vector<std::string> args, std::size_t bytes) {
    double peak = 0;
    for (auto _ : state) peak = std::max(peak, RunToNull(args).peakMiB);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["peak_MiB"] = peak;
}

// The bytes a program writes to its standard output.
std::size_t OutputBytes(const std::vector<std::string>& args) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return 0;
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    static char buffer[1 << 16];
    std::size_t bytes = 0;
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) bytes += static_cast<std::size_t>(got);
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return bytes;
}

// A PLA of 100,000 random cubes over 25 inputs named as an expression's
// columns, one output Result: its table has the bytes of an expression's.
std::string WidePla() {
    const std::string path = "/tmp/quorvane-bench-" + std::to_string(getpid()) + ".pla";
    FILE* file = std::fopen(path.c_str(), "w");
    std::fprintf(file, ".i 25\n.o 1\n.ilb");
    for (const char letter : std::string("ABCDEGHIJKLMNOPQRSUVWXYZ[")) std::fprintf(file, " %c", letter);
    std::fprintf(file, "\n.ob Result\n.type fd\n.p 100000\n");
    std::uint32_t state = 2026;
    auto next = [&] { return state = state * 1664525u + 1013904223u; };
    for (int c = 0; c < 100000; ++c) {
        for (int k = 0; k < 25; ++k) std::fputc("0011-"[(next() >> 16) % 5], file);
        std::fprintf(file, " %c\n", "1-"[(next() >> 16) % 2]);
    }
    std::fprintf(file, ".e\n");
    std::fclose(file);
    return path;
}

// Collects real times to print each benchmark's ratio to its floor at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            seconds_[name] = run.GetAdjustedRealTime();
            bytesPerSecond_[name] = run.counters.count("bytes_per_second")
                                                        ? static_cast<double>(run.counters.at("bytes_per_second"))
                                                        : 0.0;
        }
    }

    void Summary(const std::vector<std::pair<std::string, std::string>>& pairs) const {
        std::printf("\n%u cores\n%-40s %12s %10s\n", std::thread::hardware_concurrency(), "benchmark",
                    "MB/s", "x floor");
        for (const auto& [name, floor] : pairs) {
            if (!seconds_.count(name) || !seconds_.count(floor)) continue;
            std::printf("%-40s %12.1f %10.2f\n", name.c_str(), bytesPerSecond_.at(name) / 1e6,
                        seconds_.at(name) / seconds_.at(floor));
        }
    }

private:
    std::map<std::string, double> seconds_;
    std::map<std::string, double> bytesPerSecond_;
};
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::string cli = argc > 1 ? argv[1] : QUORVANE_CLI;
    const std::string floor = argc > 2 ? argv[2] : WRITE_FLOOR;

    std::vector<std::pair<std::string, std::string>> pairs;
    auto add = [](benchmark::internal::Benchmark* b, int iterations) {
        b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(iterations);
    };
    for (int n : {10, 16, 20, 24}) {
        const int iterations = n >= 20 ? 3 : (n >= 16 ? 20 : 200);
        const std::string memset = "Memset/" + std::to_string(n);
        add(benchmark::RegisterBenchmark(memset.c_str(), MemsetBench, n), iterations);
        for (const auto& [kind, expression] :
             {std::pair{"short", ShortExpression(n)}, std::pair{"long", LongExpression(n)}}) {
            const std::string name = "BuildTable/" + std::string(kind) + "/" + std::to_string(n);
            add(benchmark::RegisterBenchmark(name.c_str(), BuildTableBench, expression, n), iterations);
            pairs.push_back({name, memset});
            const bool feasible = std::string(kind) == "short" ? n <= 16 : n <= 10;
            if (feasible) {
                const std::string faithful = "Faithful/" + std::string(kind) + "/" + std::to_string(n);
                add(benchmark::RegisterBenchmark(faithful.c_str(), FaithfulBench, expression, n), n >= 16 ? 1 : 3);
                pairs.push_back({faithful, memset});
            }
        }
    }
    // quorvane-cli with args, against a floor writing as many bytes.
    auto againstFloor = [&](const std::vector<std::string>& args, const std::string& suffix) {
        const std::size_t bytes = OutputBytes(args);
        const std::string floorName = "WriteFloor/" + suffix;
        add(benchmark::RegisterBenchmark(floorName.c_str(), ProcessBench,
                                         std::vector<std::string>{floor, std::to_string(bytes)}, bytes),
            3);
        const std::string name = "Cli/" + suffix;
        add(benchmark::RegisterBenchmark(name.c_str(), ProcessBench, args, bytes), 3);
        pairs.push_back({name, floorName});
    };
    // Every format at 24 variables; and with a column per step (the long
    // expression has some 380, most of them numbered in the text format).
    const int n = 24;
    for (const auto& [kind, expression] :
         {std::pair{"short", ShortExpression(n)}, std::pair{"long", LongExpression(n)}}) {
        for (const char* format : {"text", "csv", "tsv", "markdown", "latex", "html", "json", "pla"}) {
            againstFloor({cli, "--format", format, "--", expression}, std::string(format) + "/" + kind + "/24");
        }
        for (const char* format : {"text", "csv"}) {
            againstFloor({cli, "--steps", "--format", format, "--", expression},
                         std::string("steps/") + format + "/" + kind + "/24");
        }
    }

    // A function read from a file, against an expression's table of as many bytes.
    const std::string pla = WidePla();
    const std::vector<std::string> fromPla{cli, "--from", pla};
    const std::vector<std::string> expression{cli, "--", ShortExpression(25)};
    add(benchmark::RegisterBenchmark("FromPla/25", ProcessBench, fromPla, OutputBytes(fromPla)), 3);
    add(benchmark::RegisterBenchmark("Cli/text/short/25", ProcessBench, expression, OutputBytes(expression)), 3);
    pairs.push_back({"FromPla/25", "Cli/text/short/25"});

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Summary(pairs);
    benchmark::Shutdown();
    std::remove(pla.c_str());
    return 0;
}
