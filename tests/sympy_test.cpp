// Quorvane's minimal forms against sympy's SOPform and POSform on generated
// functions of 4 to 10 variables: never more terms, and never more literals
// at as many terms. Debian's python3-sympy, through /usr/bin/python3; the
// densities at 9 and 10 variables keep sympy within seconds.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/minimal_forms.h"

namespace {
struct Case {
    FormKind kind;
    std::size_t variables;
    unsigned percentTrue;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (std::size_t n = 4; n <= 8; ++n) {
        for (int i = 0; i < 4; ++i) cases.push_back({i % 2 ? FormKind::ProductOfSums : FormKind::SumOfProducts, n, 50});
    }
    for (unsigned percent : {20u, 30u}) {
        cases.push_back({FormKind::SumOfProducts, 9, percent});
        cases.push_back({FormKind::ProductOfSums, 9, 100 - percent});
    }
    for (unsigned percent : {5u, 10u, 15u}) {
        cases.push_back({FormKind::SumOfProducts, 10, percent});
        cases.push_back({FormKind::ProductOfSums, 10, 100 - percent});
    }
    return cases;
}

TEST(Sympy, NeverFewerTermsNorFewerLiteralsAtAsManyTerms) {
    std::mt19937 random(23);
    std::vector<Case> cases = Cases();
    std::vector<std::pair<int, int>> ours;
    const std::string input = std::string(QUORVANE_SYMPY_DIR) + "/sympy-functions.txt";
    const std::string output = std::string(QUORVANE_SYMPY_DIR) + "/sympy-forms.txt";
    {
        std::ofstream functions(input);
        for (const Case& c : cases) {
            Columns columns;
            for (std::size_t k = 0; k < c.variables; ++k) columns.letters[k] = "ABCDEGHIJK"[k];
            columns.count = c.variables;
            TruthTable table(columns);
            functions << (c.kind == FormKind::SumOfProducts ? "sop " : "pos ") << c.variables;
            for (std::uint32_t a = 0; a < table.Rows(); ++a) {
                table.Set(a, random() % 100 < c.percentTrue);
                if (table.At(a)) functions << ' ' << a;
            }
            functions << '\n';
            const CubeList cubes = FormCubes(table, c.kind);
            int literals = 0;
            for (const Cube& cube : cubes) literals += cube.Literals();
            ours.push_back({static_cast<int>(cubes.Size()), literals});
        }
    }
    const std::string command = "/usr/bin/python3 " + std::string(QUORVANE_SYMPY_SCRIPT) + " <" + input + " >" + output;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream forms(output);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        int terms = 0, literals = 0;
        double seconds = 0;
        ASSERT_TRUE(forms >> terms >> literals >> seconds) << "sympy gave no answer for case " << i;
        const std::string what = std::string(cases[i].kind == FormKind::SumOfProducts ? "SOP" : "POS") + ", " +
                                 std::to_string(cases[i].variables) + " variables, case " + std::to_string(i);
        EXPECT_LE(ours[i].first, terms) << what;
        if (ours[i].first == terms) {
            EXPECT_LE(ours[i].second, literals) << what;
        }
    }
}
}  // namespace
