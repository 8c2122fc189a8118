#pragma once
// The steps of an expression as columns of its table: one per operation the
// compiled code performs, in its order, before Result (the last operation,
// which is Result itself). Each step's text is its span of the expression as
// typed, trimmed of spaces; its column's name is that text, or, where a
// format numbers long texts, "[N]" (N the step's number from 1) for a text
// longer than LongestWholeStep, with the text in the format's legend.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/compiler.h"
#include "table/table_format.h"

// The longest step text that StepNaming::NumberedIfLong names by itself.
inline constexpr std::size_t LongestWholeStep = 40;

class StepColumns {
public:
    // typed outlives the columns; steps are the compiled code's, Result's included.
    StepColumns(std::string_view typed, std::span<const Step> steps, StepNaming naming);

    // The node whose lanes are step k's values.
    std::span<const std::uint32_t> Nodes() const { return nodes_; }
    // The steps' texts as typed, trimmed; their columns' names, then "Result".
    std::span<const std::string_view> Texts() const { return texts_; }
    std::span<const std::string_view> Names() const { return names_; }

private:
    std::vector<std::uint32_t> nodes_;
    std::vector<std::string_view> texts_;
    std::vector<std::string> labels_;  // the "[N]" the names point into
    std::vector<std::string_view> names_;
};
