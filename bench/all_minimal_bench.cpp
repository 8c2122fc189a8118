// Every minimal form (--all-minimal's 100 and the count of the rest), timed
// one by one (not pass/fail) on random functions of 7 to 10 inputs at 30% and
// 50% true, each as a sum of products and as a product of sums, against the
// one exact form alone. A function whose form alone is a dense case (a
// product of sums of 10 inputs at 30% true) is left out: its time is the
// exact search's, which exact_bench measures.

#include <chrono>
#include <cstdio>
#include <random>

#include "analysis/all_minimal_forms.h"
#include "analysis/minimal_forms.h"

namespace {
using Clock = std::chrono::steady_clock;

OutputRows Random(std::size_t inputs, unsigned percent, unsigned seed) {
    OutputRows rows(inputs);
    std::mt19937_64 random(seed);
    for (std::uint32_t r = 0; r < rows.Rows(); ++r) {
        if (random() % 100 < percent) rows.Set(r, RowValue::On);
    }
    return rows;
}

template <class Work>
double Seconds(Work work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}
}  // namespace

int main() {
    const struct {
        std::size_t inputs;
        unsigned percent;
        FormKind kind;
    } cases[] = {
        {7, 30, FormKind::SumOfProducts},  {7, 50, FormKind::SumOfProducts},  {7, 50, FormKind::ProductOfSums},
        {8, 30, FormKind::SumOfProducts},  {8, 50, FormKind::SumOfProducts},  {8, 50, FormKind::ProductOfSums},
        {9, 30, FormKind::SumOfProducts},  {9, 50, FormKind::SumOfProducts},  {9, 50, FormKind::ProductOfSums},
        {10, 30, FormKind::SumOfProducts}, {10, 50, FormKind::SumOfProducts}, {10, 50, FormKind::ProductOfSums},
    };
    std::printf("%-28s %8s %8s %10s %10s\n", "every minimal form", "listed", "more", "seconds", "form alone");
    for (const auto& c : cases) {
        for (unsigned seed = 1; seed <= 2; ++seed) {
            const OutputRows rows = Random(c.inputs, c.percent, seed);
            MinimalForms forms;
            const double all = Seconds([&] { forms = AllMinimalForms(rows, c.kind, 100); });
            const double alone = Seconds([&] { FormCubes(rows, c.kind); });
            char name[64];
            std::snprintf(name, sizeof name, "%zu inputs, %u%% true, %s, %u", c.inputs, c.percent,
                          c.kind == FormKind::SumOfProducts ? "sop" : "pos", seed);
            char more[32];
            std::snprintf(more, sizeof more, "%s%llu", forms.moreExact ? "" : ">=",
                          static_cast<unsigned long long>(forms.more));
            std::printf("%-28s %8zu %8s %10.3f %10.3f\n", name, forms.forms.size(), more, all, alone);
        }
    }
}
