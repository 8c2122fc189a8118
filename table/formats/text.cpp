// The window's table: "A B Result", then each row on a line of its own, the
// values each followed by a space, then the result under the R of "Result".
// Longer names are followed by a space alike, and the values below them
// padded, so that each stands under its name's first character; with
// several outputs their names are separated by spaces too. An expression's
// step longer than 40 characters is named "[N]" in its column, and its text
// given on a line "[N] TEXT" of a legend above the table, an empty line
// after it.

#include "table/formats/formats.h"

namespace {
void Header(TextOut& out, const TableInfo& table) {
    bool legend = false;
    ForEachNumberedStep(table, [&](std::string_view name, std::string_view text) {
        out.Put(name) && out.Put(" ") && out.Put(text) && out.Put(table.lineBreak);
        legend = true;
    });
    if (legend) out.Put(table.lineBreak);
    for (std::string_view name : table.names.inputs) out.Put(name) && out.Put(" ");
    for (std::size_t j = 0; j < table.names.outputs.size(); ++j) {
        if (j > 0) out.Put(" ");
        out.Put(table.names.outputs[j]);
    }
}

RowLayout Rows(const TableInfo& table) {
    return {.start = table.lineBreak, .cellAfter = " ",
            .falseText = FalseText(table.symbols), .trueText = TrueText(table.symbols),
            .dontCareText = DontCareText, .resultBetween = " ", .padTo = table.names};
}

void Footer(TextOut& out, const TableInfo& table) {
    if (table.finalLineBreak) out.Put(table.lineBreak);
}
}  // namespace

const TableFormat TextFormat{"text", false, Header, Rows, Footer, StepNaming::NumberedIfLong};
