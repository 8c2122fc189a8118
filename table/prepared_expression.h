#pragma once
// An expression made ready once for every use of it: the text normalised, its
// columns collected, its variables bound in the order the rows will count in,
// and compiled. The window's table, the streamed table, the answers and the
// page all start here. Each step shows its warning through the sink it is
// given, with the window's texts, and says how far it got.
//
// The steps are separate because the window allocates its output block
// between binding and compiling: a block refused before the compiler runs
// keeps the pane's table, one refused by the compiler empties it.

#include <optional>
#include <string>
#include <string_view>

#include "engine/compiler.h"
#include "engine/memory.h"
#include "engine/warning.h"
#include "table/row_order.h"
#include "table/table_layout.h"

// Whether an expression keeps where each of its characters was typed: the
// places of its messages and the steps of its code. The window's path does not.
enum class Places { Untracked, Tracked };

enum class Preparation {
    Ready,        // the step succeeded (after Compile, Program() is there)
    Rejected,     // the invalid-character warning, or the expression's message, was shown
    NoVariables,  // nothing was said: a table has nothing to show, a question asks of a constant
    NoMemory,     // the memory message was shown
};

class PreparedExpression {
public:
    // Normalises text in place and collects its columns; Checked() says how
    // that went: Ready, Rejected or NoVariables (or NoMemory, when the places
    // could not be kept). text must stay until Bind.
    PreparedExpression(char* text, WarningSink& warnings, Places places = Places::Untracked);
    Preparation Checked() const { return checked_; }

    // With tracked places: the text as typed, and where in it the message of
    // the last Rejected outcome is (the invalid character, the operator
    // without an operand, the bracket ...).
    std::string_view Typed() const { return typed_; }
    std::optional<TypedSpan> RejectedAt() const { return rejectedAt_; }

    // Binds the variables of `over` in the column order of `order`, with a
    // copy of the text for the compiler to consume. over holds every column
    // of the text, and the rows are over's (by default the text's own).
    // Ready, or NoMemory when either block was refused. For a checked text,
    // with or without variables.
    Preparation Bind(WarningSink& warnings, const Columns& over, RowOrder order = {});
    Preparation Bind(WarningSink& warnings, RowOrder order = {}) { return Bind(warnings, own_, order); }

    // Compiles the bound text: Ready, Rejected with the expression's message,
    // or NoMemory. The bindings and the copy are released either way.
    Preparation Compile(WarningSink& warnings);

    // Bind, then Compile, for a checked text.
    Preparation Prepare(WarningSink& warnings, const Columns& over, RowOrder order = {});
    Preparation Prepare(WarningSink& warnings, RowOrder order = {}) { return Prepare(warnings, own_, order); }

    // The text's own columns, in order of first appearance.
    const Columns& OwnColumns() const { return own_; }
    // The columns of the rows, as bound: the table's columns, in its order.
    const Columns& RowColumns() const { return rows_; }
    std::size_t Variables() const { return rows_.count; }
    RowOrder Order() const { return order_; }

    CompiledExpression& Program() { return *program_; }
    const CompiledExpression& Program() const { return *program_; }

private:
    char* text_;
    Preparation checked_ = Preparation::Rejected;
    std::string typed_;
    Block<TypedSpan> origins_;  // with tracked places, one per normalised character and the end
    std::optional<TypedSpan> rejectedAt_;
    Columns own_;
    Columns rows_;
    RowOrder order_;
    Block<VariableBinding> bindings_;
    Block<char> work_;
    std::optional<CompiledExpression> program_;
};
