#include "table/step_columns.h"

namespace {
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

bool NumberedIn(StepNaming naming, std::string_view text) {
    return naming == StepNaming::Numbered || (naming == StepNaming::NumberedIfLong && text.size() > LongestWholeStep);
}

std::string Label(std::size_t number) {
    std::string label = "[";
    label += std::to_string(number);
    label += ']';
    return label;
}
}  // namespace

StepColumns::StepColumns(std::string_view typed, std::span<const Step> steps, StepNaming naming) {
    // The last operation is Result's own.
    const std::span<const Step> shown = steps.empty() ? steps : steps.first(steps.size() - 1);
    for (const Step& step : shown) {
        nodes_.push_back(step.node);
        texts_.push_back(Trimmed(typed.substr(step.span.start, step.span.end - step.span.start)));
        labels_.push_back(NumberedIn(naming, texts_.back()) ? Label(labels_.size() + 1) : std::string());
    }
    // Once every label is in place, so that no view into one moves.
    for (std::size_t k = 0; k < texts_.size(); ++k) names_.push_back(labels_[k].empty() ? texts_[k] : labels_[k]);
    names_.push_back("Result");
}
