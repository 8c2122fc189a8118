// The window's table: "A B Result", then each row on a line of its own, the
// values each followed by a space, then the result under the R of "Result".

#include "table/formats/formats.h"

namespace {
void Header(TextOut& out, const TableInfo& table) {
    for (char letter : table.variables) out.Put({&letter, 1}) && out.Put(" ");
    out.Put("Result");
}

RowLayout Rows(const TableInfo& table) {
    return {.start = table.lineBreak, .cellAfter = " ",
            .falseText = FalseText(table.symbols), .trueText = TrueText(table.symbols)};
}

void Footer(TextOut& out, const TableInfo& table) {
    if (table.finalLineBreak) out.Put(table.lineBreak);
}
}  // namespace

const TableFormat TextFormat{"text", false, Header, Rows, Footer};
