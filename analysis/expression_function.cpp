#include "analysis/expression_function.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "analysis/truth_table.h"

namespace {
void AddColumns(Columns& all, const Columns& more) {
    for (std::size_t k = 0; k < more.count; ++k) {
        if (!std::memchr(all.letters, more.letters[k], all.count)) all.letters[all.count++] = more.letters[k];
    }
    all.letters[all.count] = '\0';
}

// Each text checked, its warning held until its turn comes.
struct Checked {
    HeldWarning held;
    PreparedExpression expression;
    Checked(char* text, const WarningSink& shownTo) : held(shownTo), expression(text, held) {}
};

void AddOutput(Function& function, const PreparedExpression& expression, std::size_t output, std::size_t outputs) {
    const TruthTable table = TruthTableOf(expression);
    OutputRows rows(function.Inputs());
    std::copy_n(table.Data(), table.Words(), rows.On());
    function.outputs.push_back(ResultName(output, outputs));
    function.rows.push_back(std::move(rows));
}
}  // namespace

AnswerOutcome FunctionOfExpressions(std::span<char* const> texts, WarningSink& warnings, Function& function,
                                    std::size_t& rejected) {
    rejected = 0;
    std::vector<Checked> checked;
    checked.reserve(texts.size());
    Columns all;
    for (char* text : texts) {
        checked.emplace_back(text, warnings);
        AddColumns(all, checked.back().expression.OwnColumns());
    }
    function = {};
    for (std::size_t k = 0; k < all.count; ++k) function.inputs.emplace_back(1, all.letters[k]);
    return Answering(warnings, [&] {
        for (std::size_t k = 0; k < checked.size(); ++k) {
            rejected = k;
            checked[k].held.ShowTo(warnings);
            if (AnswerOutcome outcome = PrepareQuestion(checked[k].expression, warnings, &all);
                outcome != AnswerOutcome::Answered) {
                return outcome;
            }
            AddOutput(function, checked[k].expression, k, checked.size());
        }
        return AnswerOutcome::Answered;
    });
}
