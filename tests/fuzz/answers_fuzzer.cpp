// libFuzzer: the bytes choose a pair of expressions (stress_expressions.h);
// every answer about them must be the table's, and so must the minimal
// forms' tables where they are quick to make.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "answers_against_table.h"
#include "stress_expressions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteChoices choices(std::span(data, size));
    // Mostly the sizes where the counter splits; the rest where the forms are exact.
    const int variables = choices.Pick(4) == 0 ? 1 + static_cast<int>(choices.Pick(11))
                                               : 12 + static_cast<int>(choices.Pick(14));
    const StressPair pair = GenerateStressPair(choices, variables);
    const std::string disagreement = DisagreementWithTable(pair, {.forms = true});
    if (disagreement.empty()) return 0;
    std::fprintf(stderr, "%s\n", disagreement.c_str());
    std::abort();
}
