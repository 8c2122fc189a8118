// A LaTeX tabular: one centred column per input, a rule before the outputs,
// \hline under the header, each row ending in \\. An expression's step longer
// than 40 characters is named [N] in its column, and its text given in a
// legend above the table, a paragraph "[N] TEXT" each.

#include "table/formats/formats.h"
#include "table/markup.h"

namespace {
void PutName(TextOut& out, std::string_view name) { PutEscaped(out, name, Markup::Latex); }

void PutLegend(TextOut& out, const TableInfo& table) {
    bool any = false;
    ForEachNumberedStep(table, [&](std::string_view name, std::string_view text) {
        out.Put("\\noindent ");
        PutName(out, name);
        out.Put(" ");
        PutName(out, text);
        out.Put("\\par\n");
        any = true;
    });
    if (any) out.Put("\n");
}

void Header(TextOut& out, const TableInfo& table) {
    PutLegend(out, table);
    out.Put("\\begin{tabular}{");
    for (std::size_t k = 0; k < table.names.inputs.size(); ++k) out.Put("c");
    out.Put("|");
    for (std::size_t j = 0; j < table.names.outputs.size(); ++j) out.Put("c");
    out.Put("}\n");
    for (std::string_view name : table.names.inputs) {
        PutName(out, name);
        out.Put(" & ");
    }
    for (std::size_t j = 0; j < table.names.outputs.size(); ++j) {
        if (j > 0) out.Put(" & ");
        PutName(out, table.names.outputs[j]);
    }
    out.Put(" \\\\\n\\hline\n");
}

RowLayout Rows(const TableInfo& table) {
    return {.cellAfter = " & ", .end = " \\\\\n",
            .falseText = FalseText(table.symbols), .trueText = TrueText(table.symbols),
            .dontCareText = DontCareText, .resultBetween = " & "};
}

void Footer(TextOut& out, const TableInfo&) { out.Put("\\end{tabular}\n"); }
}  // namespace

const TableFormat LatexFormat{"latex", false, Header, Rows, Footer, StepNaming::NumberedIfLong};
