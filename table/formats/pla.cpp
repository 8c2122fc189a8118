// A PLA file for two-level logic tools: the inputs and the one output, the
// row count, one line per row with the input bits in column order and the
// output bit.

#include "table/formats/formats.h"

#include <charconv>

namespace {
void PutNumber(TextOut& out, std::uint64_t value) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.Put({digits, static_cast<std::size_t>(end - digits)});
}

void Header(TextOut& out, const TableInfo& table) {
    out.Put(".i ");
    PutNumber(out, table.variables.size());
    out.Put("\n.o 1\n.ilb");
    for (char letter : table.variables) out.Put(" ") && out.Put({&letter, 1});
    out.Put("\n.ob Result\n");
    // The rows given are the ON-set alone, or rows whose output is fixed either
    // way (any row left out is then a don't-care).
    out.Put(table.only == Selection::True ? ".type f\n" : ".type fr\n");
    out.Put(".p ");
    PutNumber(out, table.rows);
    out.Put("\n");
}

RowLayout Rows(const TableInfo&) {
    return {.resultBefore = " ", .end = "\n", .falseText = "0", .trueText = "1"};
}

void Footer(TextOut& out, const TableInfo&) { out.Put(".e\n"); }
}  // namespace

const TableFormat PlaFormat{"pla", true, Header, Rows, Footer};
