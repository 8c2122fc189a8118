#pragma once
// What every question asks of an expression first, exactly as the table does:
// it is prepared (table/prepared_expression.h), every warning through the
// sink with the table's texts. Unlike the table, a question also answers for
// a text without variables: it is a constant, its table one row.

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "analysis/truth_table.h"
#include "engine/evaluator.h"
#include "engine/messages.h"
#include "engine/warning.h"
#include "table/prepared_expression.h"

enum class AnswerOutcome {
    Answered,
    Rejected,     // the expression's message went to the sink
    NoMemory,     // "There is not enough memory available." went to the sink
    WriteFailed,  // the sink of the answer's text refused a chunk
};

// Binds a checked expression over `over` (its own columns when null) in the
// table's order and compiles it. Answered when it compiles; otherwise the
// warning has been shown.
AnswerOutcome PrepareQuestion(PreparedExpression& expression, WarningSink& warnings,
                              const Columns* over = nullptr);

// The one warning of a text checked before its turn to be reported comes,
// kept to be shown then, or never; with its place when the sink it is for
// shows places.
class HeldWarning final : public WarningSink {
public:
    explicit HeldWarning(const WarningSink& shownTo) : places_(shownTo.ShowsPlaces()) {}
    void ShowWarning(WarningOwner owner, const char* text) override;
    bool ShowsPlaces() const override { return places_; }
    void ShowWarningAt(WarningOwner owner, const char* text, std::string_view typed, TypedSpan at) override;
    void ShowTo(WarningSink& warnings) const;

private:
    bool places_;
    WarningOwner owner_ = WarningOwner::MainWindow;
    char text_[64] = {};
    std::optional<TypedSpan> at_;
    std::string typed_;
};

// The one place where what an answer throws becomes its outcome: answer()
// returns one itself; a MalformedException is the expression's message
// (Rejected), a refused block, from the allocation seam or a container,
// the memory message (NoMemory), each shown through warnings.
template <class Answer>
AnswerOutcome Answering(WarningSink& warnings, Answer answer) {
    try {
        return answer();
    } catch (MalformedException error) {
        warnings.ShowWarning(WarningOwner::MainWindow, error.message);
        return AnswerOutcome::Rejected;
    } catch (const std::bad_alloc&) {
        warnings.ShowWarning(WarningOwner::MainWindow, Message::NotEnoughMemory);
        return AnswerOutcome::NoMemory;
    }
}

// "A=F B=T": each column's name and value, in column order.
std::string AssignmentText(const std::vector<std::string>& names, std::uint32_t assignment);
std::string AssignmentText(const Columns& columns, std::uint32_t assignment);

// The columns' letters as names.
std::vector<std::string> NamesOf(const Columns& columns);
