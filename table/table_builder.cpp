#include "table/table_builder.h"

#include <cmath>
#include <cstring>
#include <new>

#include "engine/compiler.h"
#include "engine/evaluator.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/normaliser.h"
#include "table/formats/formats.h"
#include "table/table_rows.h"

std::size_t TableSize(std::size_t variables) {
    const double n = static_cast<double>(variables);
    return static_cast<std::size_t>((std::ldexp(1.0, static_cast<int>(variables)) + 1.0) * (2.0 * n + 3.0) + 4.0);
}

void BuildTable(char* text, TableShell& pane) {
    if (!PrepareExpression(text, pane)) return;

    char variables[MaxVariables + 1];
    const std::size_t count = CollectVariables(text, variables);
    if (count == 0) return;

    Block<VariableBinding> table = AllocateBindings(variables, count, ColumnOrder::FirstFastest);
    if (!table) {
        pane.ShowWarning(WarningOwner::MainWindow, Message::NotEnoughMemory);
        return;
    }

    const std::size_t length = std::strlen(text);
    Block<char> work = AllocateArray<char>(length + 1);
    Block<char> output = AllocateArray<char>(TableSize(count));
    if (!work || !output) {
        pane.ShowWarning(WarningOwner::MainWindow, Message::NotEnoughMemory);
        return;
    }

    // The text format into the block, which has room for exactly the table and its NUL.
    TextOut out(output.get(), TableSize(count) - 1);
    const TableInfo info{{}, {variables, count}, std::uint64_t{1} << count, Selection::All,
                         Symbols::TF, "\r\n", false};
    std::memcpy(work.get(), text, length + 1);
    std::string_view written;
    try {
        CompiledExpression program = CompiledExpression::Compile(work.get(), table.get(), count);
        TextFormat.header(out, info);
        WriteRows(program, count, {}, Selection::All, TextFormat.rows(info), out);
        written = out.Pending();
    } catch (MalformedException error) {
        pane.ShowWarning(WarningOwner::MainWindow, error.message);  // never a partial table
    } catch (const std::bad_alloc&) {
        pane.ShowWarning(WarningOwner::MainWindow, Message::NotEnoughMemory);
    }

    table.reset();
    work.reset();
    output[written.size()] = '\0';
    pane.ReplaceOutput({output.get(), written.size()});
}
