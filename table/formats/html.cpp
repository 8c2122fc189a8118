// A standalone HTML5 document holding one table, the expression as its
// caption.

#include "table/formats/formats.h"

namespace {
void PutEscaped(TextOut& out, std::string_view text) {
    for (const char& c : text) {
        switch (c) {
            case '&': out.Put("&amp;"); break;
            case '<': out.Put("&lt;"); break;
            case '>': out.Put("&gt;"); break;
            case '"': out.Put("&quot;"); break;
            default: out.Put({&c, 1});
        }
    }
}

void Header(TextOut& out, const TableInfo& table) {
    out.Put("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>");
    PutEscaped(out, table.expression);
    out.Put("</title>\n</head>\n<body>\n<table>\n<caption>");
    PutEscaped(out, table.expression);
    out.Put("</caption>\n<thead>\n<tr>");
    for (char letter : table.variables) out.Put("<th>") && out.Put({&letter, 1}) && out.Put("</th>");
    out.Put("<th>Result</th></tr>\n</thead>\n<tbody>\n");
}

RowLayout Rows(const TableInfo& table) {
    return {.start = "<tr>", .cellBefore = "<td>", .cellAfter = "</td>", .resultBefore = "<td>",
            .resultAfter = "</td>", .end = "</tr>\n",
            .falseText = FalseText(table.symbols), .trueText = TrueText(table.symbols)};
}

void Footer(TextOut& out, const TableInfo&) { out.Put("</tbody>\n</table>\n</body>\n</html>\n"); }
}  // namespace

const TableFormat HtmlFormat{"html", false, Header, Rows, Footer};
