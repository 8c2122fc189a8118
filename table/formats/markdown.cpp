// A GitHub-flavoured Markdown pipe table: header, delimiter row (values
// centred), one line per row. A name's '_', '|', '<', '&' and the like are
// escaped, since _x_ would read as emphasis and | end the cell; its other
// characters are literal. An expression's step longer than 40 characters is
// named [N], and its text given in a legend above the table: a paragraph of
// lines "[N] TEXT", each but the last ending in a hard line break.

#include "table/formats/formats.h"
#include "table/markup.h"

#include <string_view>

namespace {
void PutEscaped(TextOut& out, std::string_view text) { PutEscaped(out, text, Markup::Markdown); }

void PutName(TextOut& out, std::string_view name) {
    out.Put(" ");
    PutEscaped(out, name);
    out.Put(" |");
}

void PutLegend(TextOut& out, const TableInfo& table) {
    bool any = false;
    ForEachNumberedStep(table, [&](std::string_view name, std::string_view text) {
        if (any) out.Put("\\\n");
        PutEscaped(out, name);
        out.Put(" ");
        PutEscaped(out, text);
        any = true;
    });
    if (any) out.Put("\n\n");
}

void Header(TextOut& out, const TableInfo& table) {
    PutLegend(out, table);
    out.Put("|");
    for (std::string_view name : table.names.inputs) PutName(out, name);
    for (std::string_view name : table.names.outputs) PutName(out, name);
    out.Put("\n|");
    for (std::size_t k = 0; k < table.names.inputs.size() + table.names.outputs.size(); ++k) out.Put(":-:|");
    out.Put("\n");
}

RowLayout Rows(const TableInfo& table) {
    return {.start = "|", .cellBefore = " ", .cellAfter = " |", .resultBefore = " ",
            .resultAfter = " |", .end = "\n",
            .falseText = FalseText(table.symbols), .trueText = TrueText(table.symbols),
            .dontCareText = DontCareText, .resultBetween = " | "};
}

void Footer(TextOut&, const TableInfo&) {}
}  // namespace

const TableFormat MarkdownFormat{"markdown", false, Header, Rows, Footer, StepNaming::NumberedIfLong};
