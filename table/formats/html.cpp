// A standalone HTML5 document holding one table, the expression as its
// caption and title. A function read from a file has no expression: its
// title is its outputs' names, and its table no caption. An expression's
// step longer than 40 characters is named [N] in its column, and its text
// given in a legend above the table, a description list of [N] and TEXT.

#include "table/formats/formats.h"
#include "table/markup.h"

namespace {
void PutEscaped(TextOut& out, std::string_view text) { PutEscaped(out, text, Markup::Html); }

void PutTitle(TextOut& out, const TableInfo& table) {
    if (!table.expression.empty()) return PutEscaped(out, table.expression);
    for (std::size_t j = 0; j < table.names.outputs.size(); ++j) {
        if (j > 0) out.Put(", ");
        PutEscaped(out, table.names.outputs[j]);
    }
}

void PutHeading(TextOut& out, std::string_view name) {
    out.Put("<th>");
    PutEscaped(out, name);
    out.Put("</th>");
}

void PutLegend(TextOut& out, const TableInfo& table) {
    bool any = false;
    ForEachNumberedStep(table, [&](std::string_view name, std::string_view text) {
        out.Put(any ? "\n<dt>" : "<dl>\n<dt>");
        PutEscaped(out, name);
        out.Put("</dt><dd>");
        PutEscaped(out, text);
        out.Put("</dd>");
        any = true;
    });
    if (any) out.Put("\n</dl>\n");
}

void Header(TextOut& out, const TableInfo& table) {
    out.Put("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>");
    PutTitle(out, table);
    out.Put("</title>\n</head>\n<body>\n");
    PutLegend(out, table);
    out.Put("<table>\n");
    if (!table.expression.empty()) {
        out.Put("<caption>");
        PutEscaped(out, table.expression);
        out.Put("</caption>\n");
    }
    out.Put("<thead>\n<tr>");
    for (std::string_view name : table.names.inputs) PutHeading(out, name);
    for (std::string_view name : table.names.outputs) PutHeading(out, name);
    out.Put("</tr>\n</thead>\n<tbody>\n");
}

RowLayout Rows(const TableInfo& table) {
    return {.start = "<tr>", .cellBefore = "<td>", .cellAfter = "</td>", .resultBefore = "<td>",
            .resultAfter = "</td>", .end = "</tr>\n",
            .falseText = FalseText(table.symbols), .trueText = TrueText(table.symbols),
            .dontCareText = DontCareText, .resultBetween = "</td><td>"};
}

void Footer(TextOut& out, const TableInfo&) { out.Put("</tbody>\n</table>\n</body>\n</html>\n"); }
}  // namespace

const TableFormat HtmlFormat{"html", false, Header, Rows, Footer, StepNaming::NumberedIfLong};
