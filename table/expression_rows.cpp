#include "table/expression_rows.h"

#include <algorithm>

LetterNames::LetterNames(std::string_view letters) : count_(letters.size()) {
    for (std::size_t k = 0; k < count_; ++k) inputs_[k] = letters.substr(k, 1);
}

TableNames ExpressionRows::Names() const {
    const TableNames names = names_.Names();
    return steps_ ? TableNames{names.inputs, steps_->Names()} : names;
}

std::span<const std::string_view> ExpressionRows::StepTexts() const {
    return steps_ ? steps_->Texts() : std::span<const std::string_view>{};
}

void ExpressionRows::Read(std::uint64_t block, std::span<std::uint64_t> on, std::span<std::uint64_t> dontCare) {
    on.back() = program_.Run(block);
    std::fill(dontCare.begin(), dontCare.end(), 0);
    if (!steps_) return;
    const std::span<const std::uint32_t> nodes = steps_->Nodes();
    for (std::size_t k = 0; k < nodes.size(); ++k) on[k] = program_.NodeLanes(nodes[k]);
}
