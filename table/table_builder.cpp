#include "table/table_builder.h"

#include <cmath>
#include <cstring>

#include "engine/evaluator.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/normaliser.h"

namespace {
// The distinct variables of text in order of first appearance; returns their count.
std::size_t CollectVariables(const char* text, char (&variables)[MaxVariables + 1]) {
    std::size_t count = 0;
    variables[0] = '\0';
    for (const char* c = text; *c; ++c) {
        if (OperandChar::IsVariable(*c) && !std::strchr(variables, *c)) {
            variables[count++] = *c;
            variables[count] = '\0';
        }
    }
    return count;
}

char* WriteHeader(char* out, const VariableBinding* table, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        *out++ = table[k].letter;
        *out++ = ' ';
    }
    std::memcpy(out, "Result", 6);
    return out + 6;
}

char* WriteRow(char* out, const VariableBinding* table, std::size_t count, bool result) {
    *out++ = '\r';
    *out++ = '\n';
    for (std::size_t k = 0; k < count; ++k) {
        *out++ = OperandChar::Of(table[k].value != 0);
        *out++ = ' ';
    }
    *out++ = OperandChar::Of(result);
    return out;
}

// Counts in binary with binding 0 as the lowest digit; false once every binding
// has wrapped back to 0, after the last row.
bool NextAssignment(VariableBinding* table, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        table[k].value ^= 1;
        if (table[k].value) return true;
    }
    return false;
}
}  // namespace

std::size_t TableSize(std::size_t variables) {
    const double n = static_cast<double>(variables);
    return static_cast<std::size_t>((std::ldexp(1.0, static_cast<int>(variables)) + 1.0) * (2.0 * n + 3.0) + 4.0);
}

void BuildTable(char* text, TableShell& pane) {
    if (!PrepareExpression(text, pane)) return;

    char variables[MaxVariables + 1];
    const std::size_t count = CollectVariables(text, variables);
    if (count == 0) return;

    Block<VariableBinding> table = AllocateArray<VariableBinding>(count);
    if (!table) {
        pane.ShowWarning(WarningOwner::MainWindow, Message::NotEnoughMemory);
        return;
    }
    for (std::size_t k = 0; k < count; ++k) table[k] = {variables[k], 0};

    const std::size_t length = std::strlen(text);
    Block<char> work = AllocateArray<char>(length + 1);
    Block<char> output = AllocateArray<char>(TableSize(count));
    if (!work || !output) {
        pane.ShowWarning(WarningOwner::MainWindow, Message::NotEnoughMemory);
        return;
    }

    char* out = WriteHeader(output.get(), table.get(), count);
    do {
        std::memcpy(work.get(), text, length + 1);
        bool result = false;
        try {
            result = Evaluate(work.get(), table.get(), count);
        } catch (MalformedException error) {
            pane.ShowWarning(WarningOwner::MainWindow, error.message);
            out = output.get();  // never a partial table
            break;
        }
        out = WriteRow(out, table.get(), count, result);
    } while (NextAssignment(table.get(), count));

    table.reset();
    work.reset();
    *out = '\0';
    pane.ReplaceOutput({output.get(), static_cast<std::size_t>(out - output.get())});
}
