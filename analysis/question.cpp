#include "analysis/question.h"

#include <cstring>

AnswerOutcome PrepareQuestion(PreparedExpression& expression, WarningSink& warnings, const Columns* over) {
    if (expression.Checked() == Preparation::Rejected) return AnswerOutcome::Rejected;
    switch (expression.Prepare(warnings, over ? *over : expression.OwnColumns())) {
        case Preparation::Ready:
        case Preparation::NoVariables: return AnswerOutcome::Answered;
        case Preparation::Rejected: return AnswerOutcome::Rejected;
        case Preparation::NoMemory: break;
    }
    return AnswerOutcome::NoMemory;
}

void HeldWarning::ShowWarning(WarningOwner owner, const char* text) {
    owner_ = owner;
    std::strncpy(text_, text, sizeof text_ - 1);
    at_.reset();
}

void HeldWarning::ShowWarningAt(WarningOwner owner, const char* text, std::string_view typed, TypedSpan at) {
    ShowWarning(owner, text);
    typed_ = typed;
    at_ = at;
}

void HeldWarning::ShowTo(WarningSink& warnings) const {
    if (!*text_) return;
    if (at_) {
        warnings.ShowWarningAt(owner_, text_, typed_, *at_);
    } else {
        warnings.ShowWarning(owner_, text_);
    }
}

std::string AssignmentText(const std::vector<std::string>& names, std::uint32_t assignment) {
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k) text += ' ';
        text += names[k];
        text += '=';
        text += OperandChar::Of((assignment >> k) & 1);
    }
    return text;
}

std::string AssignmentText(const Columns& columns, std::uint32_t assignment) {
    return AssignmentText(NamesOf(columns), assignment);
}

std::vector<std::string> NamesOf(const Columns& columns) {
    std::vector<std::string> names;
    for (std::size_t k = 0; k < columns.count; ++k) names.emplace_back(1, columns.letters[k]);
    return names;
}
