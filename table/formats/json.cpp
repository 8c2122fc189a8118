// One JSON document. An expression's table: {"expression": TEXT,
// "variables": ["A", ...], "rows": [[false, true, ..., RESULT], ...]}; with
// its steps, "steps": [TEXT, ...] after the variables (empty for a text
// without an operation), each step's value in a row after the variables' and
// before the result. Any
// other function's (several outputs, don't-cares, or read from a file):
// {"inputs": [NAME, ...], "outputs": [NAME, ...], "rows": [[INPUTS...,
// OUTPUTS...], ...]}, a don't-care as null. Values are booleans; " true" and
// " null" carry a space so that every value has the width of "false".

#include "table/formats/formats.h"

namespace {
void PutString(TextOut& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out.Put("\"");
    for (const char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.Put("\\") && out.Put({&c, 1});
        } else if (byte < 0x20) {
            const char escape[] = {'\\', 'u', '0', '0', Hex[byte >> 4], Hex[byte & 15]};
            out.Put({escape, sizeof escape});
        } else {
            out.Put({&c, 1});
        }
    }
    out.Put("\"");
}

void PutNames(TextOut& out, std::span<const std::string_view> names) {
    out.Put("[");
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k > 0) out.Put(", ");
        PutString(out, names[k]);
    }
    out.Put("]");
}

// The expression's own shape, whose last output is its result and any
// before it its steps.
bool OfExpression(const TableInfo& table) {
    return !table.expression.empty() && table.names.outputs.size() == table.steps.size() + 1 && !table.dontCares;
}

void Header(TextOut& out, const TableInfo& table) {
    if (OfExpression(table)) {
        out.Put("{\"expression\": ");
        PutString(out, table.expression);
        out.Put(", \"variables\": ");
        PutNames(out, table.names.inputs);
        if (table.withSteps) {
            out.Put(", \"steps\": ");
            PutNames(out, table.steps);
        }
    } else {
        out.Put("{\"inputs\": ");
        PutNames(out, table.names.inputs);
        out.Put(", \"outputs\": ");
        PutNames(out, table.names.outputs);
    }
    out.Put(", \"rows\": [");
}

RowLayout Rows(const TableInfo&) {
    return {.separator = ",", .start = "\n[", .cellAfter = ",", .resultAfter = "]",
            .falseText = "false", .trueText = " true", .dontCareText = " null", .resultBetween = ","};
}

void Footer(TextOut& out, const TableInfo&) { out.Put("\n]}\n"); }
}  // namespace

const TableFormat JsonFormat{"json", false, Header, Rows, Footer};
