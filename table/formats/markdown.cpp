// A GitHub-flavoured Markdown pipe table: header, delimiter row (values
// centred), one line per row.

#include "table/formats/formats.h"

namespace {
void Header(TextOut& out, const TableInfo& table) {
    out.Put("|");
    for (char letter : table.variables) out.Put(" ") && out.Put({&letter, 1}) && out.Put(" |");
    out.Put(" Result |\n|");
    for (std::size_t k = 0; k < table.variables.size(); ++k) out.Put(":-:|");
    out.Put(":-:|\n");
}

RowLayout Rows(const TableInfo& table) {
    return {.start = "|", .cellBefore = " ", .cellAfter = " |", .resultBefore = " ",
            .resultAfter = " |", .end = "\n",
            .falseText = FalseText(table.symbols), .trueText = TrueText(table.symbols)};
}

void Footer(TextOut&, const TableInfo&) {}
}  // namespace

const TableFormat MarkdownFormat{"markdown", false, Header, Rows, Footer};
