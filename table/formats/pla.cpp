// A PLA file for two-level logic tools: the inputs and the outputs, the type,
// the row count, one line per row with the input bits in column order and
// the output bits, a don't-care as '-'. An expression's steps are outputs
// before Result, named [N] for the N-th, each with a comment line
// "# [N] TEXT" above the header.
//
// The type says what the rows given mean, and so what a row left out is:
//   every row      fr, or fdr when some output has don't-cares: each
//                  output's ON (1), OFF (0) and don't-care (-) rows given
//   --only true    f, or fd with don't-cares: the rows where some output is
//                  ON; there 1 is ON, - don't-care and 0 nothing, and every
//                  row neither is OFF, so a don't-care of a row left out (no
//                  output ON) is read as OFF
//   --only false   fr: the rows where some output is OFF; there 1 is ON, 0
//                  OFF and - nothing, and every row neither is a don't-care,
//                  so a row left out (no output OFF) is read as don't-care

#include "table/formats/formats.h"

#include <charconv>

namespace {
void PutNumber(TextOut& out, std::uint64_t value) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.Put({digits, static_cast<std::size_t>(end - digits)});
}

void PutNames(TextOut& out, std::span<const std::string_view> names) {
    for (std::string_view name : names) out.Put(" ") && out.Put(name);
    out.Put("\n");
}

std::string_view Type(const TableInfo& table) {
    switch (table.only) {
        case Selection::True: return table.dontCares ? "fd" : "f";
        case Selection::False: return "fr";
        case Selection::All: break;
    }
    return table.dontCares ? "fdr" : "fr";
}

void Header(TextOut& out, const TableInfo& table) {
    ForEachNumberedStep(table, [&](std::string_view name, std::string_view text) {
        out.Put("# ") && out.Put(name) && out.Put(" ") && out.Put(text) && out.Put("\n");
    });
    out.Put(".i ");
    PutNumber(out, table.names.inputs.size());
    out.Put("\n.o ");
    PutNumber(out, table.names.outputs.size());
    out.Put("\n.ilb");
    PutNames(out, table.names.inputs);
    out.Put(".ob");
    PutNames(out, table.names.outputs);
    out.Put(".type ") && out.Put(Type(table)) && out.Put("\n");
    out.Put(".p ");
    PutNumber(out, table.rows);
    out.Put("\n");
}

RowLayout Rows(const TableInfo&) {
    return {.resultBefore = " ", .end = "\n", .falseText = "0", .trueText = "1", .dontCareText = "-"};
}

void Footer(TextOut& out, const TableInfo&) { out.Put(".e\n"); }
}  // namespace

const TableFormat PlaFormat{"pla", true, Header, Rows, Footer, StepNaming::Numbered};
