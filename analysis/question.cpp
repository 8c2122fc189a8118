#include "analysis/question.h"

#include "engine/normaliser.h"

AnswerOutcome PrepareQuestion(char* text, WarningSink& warnings, Columns& columns) {
    if (!PrepareExpression(text, warnings)) return AnswerOutcome::Rejected;
    columns.count = CollectVariables(text, columns.letters);
    return Answering(warnings, [&] {
        CompileNormalised(text, columns);
        return AnswerOutcome::Answered;
    });
}

std::string AssignmentText(const Columns& columns, std::uint32_t assignment) {
    std::string text;
    for (std::size_t k = 0; k < columns.count; ++k) {
        if (k) text += ' ';
        text += columns.letters[k];
        text += '=';
        text += OperandChar::Of((assignment >> k) & 1);
    }
    return text;
}
