#include "table/prepared_expression.h"

#include <cstring>
#include <new>

#include "engine/evaluator.h"
#include "engine/messages.h"
#include "engine/normaliser.h"

namespace {
Preparation Refused(WarningSink& warnings) {
    warnings.ShowWarning(WarningOwner::MainWindow, Message::NotEnoughMemory);
    return Preparation::NoMemory;
}

// The normaliser's warning, shown with the place it has just found.
class PlacedWarning final : public WarningSink {
public:
    PlacedWarning(WarningSink& warnings, std::string_view typed, const TypedPlaces& places)
        : warnings_(warnings), typed_(typed), places_(places) {}
    void ShowWarning(WarningOwner owner, const char* text) override {
        warnings_.ShowWarningAt(owner, text, typed_, places_.rejected);
    }

private:
    WarningSink& warnings_;
    std::string_view typed_;
    const TypedPlaces& places_;
};
}  // namespace

PreparedExpression::PreparedExpression(char* text, WarningSink& warnings, Places places) : text_(text) {
    TypedPlaces typed{};
    if (places == Places::Tracked || warnings.ShowsPlaces()) {
        typed_ = text;
        origins_ = AllocateArray<TypedSpan>(typed_.size() + 1);
        if (!origins_) {
            checked_ = Refused(warnings);
            return;
        }
        typed.origins = origins_.get();
    }
    if (origins_) {
        PlacedWarning placed(warnings, typed_, typed);
        if (!PrepareExpression(text, placed, &typed)) {
            rejectedAt_ = typed.rejected;
            return;
        }
    } else if (!PrepareExpression(text, warnings)) {
        return;
    }
    own_.count = CollectVariables(text, own_.letters);
    checked_ = own_.count ? Preparation::Ready : Preparation::NoVariables;
}

Preparation PreparedExpression::Bind(WarningSink& warnings, const Columns& over, RowOrder order) {
    order_ = order;
    rows_ = over;
    const std::size_t variables = over.count;
    // A constant still has its one binding: never a request of no bytes.
    bindings_ = AllocateArray<VariableBinding>(variables ? variables : 1);
    if (!bindings_) return Refused(warnings);
    for (std::size_t k = 0; k < variables; ++k) {
        const std::size_t column = order.columns == ColumnOrder::FirstFastest ? k : variables - 1 - k;
        bindings_[k] = {over.letters[column], 0};
    }
    const std::size_t length = std::strlen(text_);
    work_ = AllocateArray<char>(length + 1);
    if (!work_) return Refused(warnings);
    std::memcpy(work_.get(), text_, length + 1);
    return Preparation::Ready;
}

Preparation PreparedExpression::Compile(WarningSink& warnings) {
    Preparation outcome = Preparation::Ready;
    try {
        program_ = CompiledExpression::Compile(work_.get(), bindings_.get(), rows_.count, origins_.get());
    } catch (MalformedException error) {
        if (origins_) {
            rejectedAt_ = error.where;
            warnings.ShowWarningAt(WarningOwner::MainWindow, error.message, typed_, error.where);
        } else {
            warnings.ShowWarning(WarningOwner::MainWindow, error.message);
        }
        outcome = Preparation::Rejected;
    } catch (const std::bad_alloc&) {
        outcome = Refused(warnings);
    }
    bindings_.reset();
    work_.reset();
    return outcome;
}

Preparation PreparedExpression::Prepare(WarningSink& warnings, const Columns& over, RowOrder order) {
    const Preparation bound = Bind(warnings, over, order);
    return bound == Preparation::Ready ? Compile(warnings) : bound;
}
