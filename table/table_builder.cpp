#include "table/table_builder.h"

#include <cmath>
#include <cstring>

#include "engine/compiler.h"
#include "engine/evaluator.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/normaliser.h"

std::size_t TableSize(std::size_t variables) {
    const double n = static_cast<double>(variables);
    return static_cast<std::size_t>((std::ldexp(1.0, static_cast<int>(variables)) + 1.0) * (2.0 * n + 3.0) + 4.0);
}

void BuildTable(char* text, TableShell& pane) {
    if (!PrepareExpression(text, pane)) return;

    char variables[MaxVariables + 1];
    const std::size_t count = CollectVariables(text, variables);
    if (count == 0) return;

    Block<VariableBinding> table = AllocateBindings(variables, count);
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

    char* out = WriteHeader(output.get(), table.get(), count);
    std::memcpy(work.get(), text, length + 1);
    try {
        CompiledExpression expression = CompiledExpression::Compile(work.get(), table.get(), count);
        RowImages rows(count, "\r\n");
        for (std::uint64_t block = 0; block < BlockCount(count); ++block) {
            out += rows.Write(block, expression.Run(block), out);
        }
    } catch (MalformedException error) {
        pane.ShowWarning(WarningOwner::MainWindow, error.message);
        out = output.get();  // never a partial table
    }

    table.reset();
    work.reset();
    *out = '\0';
    pane.ReplaceOutput({output.get(), static_cast<std::size_t>(out - output.get())});
}
