// A LaTeX tabular: one centred column per variable, a rule before Result,
// \hline under the header, each row ending in \\.

#include "table/formats/formats.h"

namespace {
// "[" would read as the optional argument of a \\ before it.
std::string_view Letter(const char& letter) { return letter == '[' ? "{[}" : std::string_view{&letter, 1}; }

void Header(TextOut& out, const TableInfo& table) {
    out.Put("\\begin{tabular}{");
    for (std::size_t k = 0; k < table.variables.size(); ++k) out.Put("c");
    out.Put("|c}\n");
    for (const char& letter : table.variables) out.Put(Letter(letter)) && out.Put(" & ");
    out.Put("Result \\\\\n\\hline\n");
}

RowLayout Rows(const TableInfo& table) {
    return {.cellAfter = " & ", .end = " \\\\\n",
            .falseText = FalseText(table.symbols), .trueText = TrueText(table.symbols)};
}

void Footer(TextOut& out, const TableInfo&) { out.Put("\\end{tabular}\n"); }
}  // namespace

const TableFormat LatexFormat{"latex", false, Header, Rows, Footer};
