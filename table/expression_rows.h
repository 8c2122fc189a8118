#pragma once
// A compiled expression as a source of rows: its variables' letters the
// inputs, one output "Result", its Run() word the ON rows of a block; or,
// with its steps, an output per step before Result, whose words are the
// lanes of the step's node after the same Run().

#include <memory>
#include <optional>
#include <string_view>

#include "engine/compiler.h"
#include "table/step_columns.h"
#include "table/row_source.h"
#include "table/table_layout.h"

// The names of an expression's table: its letters, and "Result".
class LetterNames {
public:
    explicit LetterNames(std::string_view letters);
    TableNames Names() const { return {{inputs_, count_}, {&Result, 1}}; }

private:
    static constexpr std::string_view Result = "Result";
    std::string_view inputs_[MaxVariables];
    std::size_t count_;
};

class ExpressionRows final : public RowSource {
public:
    // program bound in the table's column order over those letters (and
    // compiled with its steps, for steps); the source runs it, or a copy of
    // its own for another thread.
    ExpressionRows(CompiledExpression& program, std::string_view letters,
                   std::shared_ptr<const StepColumns> steps = nullptr)
        : program_(program), letters_(letters), names_(letters), steps_(std::move(steps)) {}
    ExpressionRows(CompiledExpression&& copy, std::string_view letters, std::shared_ptr<const StepColumns> steps)
        : own_(std::move(copy)), program_(*own_), letters_(letters), names_(letters), steps_(std::move(steps)) {}

    TableNames Names() const override;
    bool HasDontCares() const override { return false; }
    std::span<const std::string_view> StepTexts() const override;
    void Read(std::uint64_t block, std::span<std::uint64_t> on, std::span<std::uint64_t> dontCare) override;
    std::unique_ptr<RowSource> ForAnotherThread() override {
        return std::make_unique<ExpressionRows>(program_.Copy(), letters_, steps_);
    }

private:
    std::optional<CompiledExpression> own_;
    CompiledExpression& program_;
    std::string_view letters_;
    LetterNames names_;
    std::shared_ptr<const StepColumns> steps_;  // null: Result alone
};
