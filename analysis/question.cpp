#include "analysis/question.h"

#include <cstring>

#include "engine/compiler.h"
#include "engine/evaluator.h"
#include "engine/messages.h"
#include "engine/normaliser.h"
#include "table/table_rows.h"

AnswerOutcome PrepareQuestion(char* text, WarningSink& warnings, Columns& columns) {
    if (!PrepareExpression(text, warnings)) return AnswerOutcome::Rejected;
    columns.count = CollectVariables(text, columns.letters);
    Block<VariableBinding> bindings = AllocateBindings(columns.letters, columns.count + 1, ColumnOrder::FirstFastest);  // never a request of no bytes
    if (!bindings) return Refuse(warnings, Message::NotEnoughMemory);
    std::string copy = text;
    try {
        CompiledExpression::Compile(copy.data(), bindings.get(), columns.count);
    } catch (MalformedException error) {
        return Refuse(warnings, error.message);
    }
    return AnswerOutcome::Answered;
}

AnswerOutcome Refuse(WarningSink& warnings, const char* message) {
    warnings.ShowWarning(WarningOwner::MainWindow, message);
    return std::strcmp(message, Message::NotEnoughMemory) == 0 ? AnswerOutcome::NoMemory
                                                               : AnswerOutcome::Rejected;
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
