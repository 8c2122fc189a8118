// Comma- and tab-separated values (RFC 4180): a header record of the letters
// and "Result", then one record per row, LF line ends. No field holds a
// comma, a tab, a quote or a line break, so none needs quoting.

#include "table/formats/formats.h"

namespace {
template <char Separator>
void Header(TextOut& out, const TableInfo& table) {
    constexpr char separator[] = {Separator, '\0'};
    for (char letter : table.variables) out.Put({&letter, 1}) && out.Put(separator);
    out.Put("Result\n");
}

template <char Separator>
RowLayout Rows(const TableInfo& table) {
    static constexpr char separator[] = {Separator, '\0'};
    return {.cellAfter = separator, .end = "\n",
            .falseText = FalseText(table.symbols), .trueText = TrueText(table.symbols)};
}

void Footer(TextOut&, const TableInfo&) {}
}  // namespace

const TableFormat CsvFormat{"csv", false, Header<','>, Rows<','>, Footer};
const TableFormat TsvFormat{"tsv", false, Header<'\t'>, Rows<'\t'>, Footer};
