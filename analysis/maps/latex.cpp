// The maps as LaTeX for a document's body, with nothing beyond the base
// classes: per output a line naming it and where its inputs run, its maps
// side by side as tabulars (each headed by the inputs that choose it), the
// corner and the column labels over a rule, the row labels before one;
// with a form, the form and an itemised list of the groups, each term in
// mathematics with the rows of its cells.

#include "analysis/maps/map_formats.h"
#include "analysis/syntaxes/syntaxes.h"

namespace {
std::string Escaped(std::string_view text) { return Escaped(text, Markup::Latex); }

std::vector<std::string> MathNames(const KarnaughMaps& maps) {
    const std::vector<std::string_view> given(maps.inputs.begin(), maps.inputs.end());
    return LatexSyntax.names(given, {});
}

void PutTabular(std::string& tex, const KarnaughMaps& maps, const KarnaughMap& map, std::size_t m, Symbols symbols) {
    tex += "\\begin{tabular}[t]{c|" + std::string(map.columns.Size(), 'c') + "}\n";
    if (map.MapCount() > 1) {
        tex += "\\multicolumn{" + std::to_string(map.columns.Size() + 1) + "}{c}{" +
               Escaped(MapText(maps, map, m)) + "} \\\\\n";
    }
    tex += Escaped(CornerText(maps, map));
    for (std::size_t c = 0; c < map.columns.Size(); ++c) tex += " & " + map.columns.Label(c);
    tex += " \\\\\n\\hline\n";
    for (std::size_t r = 0; r < map.rows.Size(); ++r) {
        // An empty label would leave "\\" before "&": a row of a map of one row gets "{}".
        tex += map.rows.inputs.empty() ? "{}" : map.rows.Label(r);
        for (std::size_t c = 0; c < map.columns.Size(); ++c) {
            tex += " & " + std::string(CellText(map.Cell(m, r, c).value, symbols));
        }
        tex += " \\\\\n";
    }
    tex += "\\end{tabular}\n";
}

void PutOutput(std::string& tex, const KarnaughMaps& maps, const KarnaughMap& map, Symbols symbols) {
    tex += "\\noindent\\textbf{" + Escaped(map.output) + "}: " + Escaped(AxesText(maps, map)) + "\n\n\\noindent\n";
    for (std::size_t m = 0; m < map.MapCount(); ++m) {
        if (m) tex += "\\quad\n";
        PutTabular(tex, maps, map, m, symbols);
    }
    tex += "\n";
    if (!maps.form) return;
    const std::vector<std::string> names = MathNames(maps);
    const FormSpelling& spelling = LatexSyntax.spelling;
    tex += "\\noindent Groups of $" + FormText(map, *maps.form, names, spelling) + "$:\n\\begin{itemize}\n";
    for (const MapGroup& group : map.groups) {
        tex += "\\item $" + TermText(group.term, *maps.form, names, spelling) + "$: rows " + RowsText(group, map) +
               "\n";
    }
    tex += "\\end{itemize}\n\n";
}

std::string Render(const KarnaughMaps& maps, Symbols symbols) {
    std::string tex;
    for (const KarnaughMap& map : maps.outputs) {
        if (&map != &maps.outputs.front()) tex += "\\bigskip\n";
        PutOutput(tex, maps, map, symbols);
    }
    return tex;
}
}  // namespace

const MapFormat LatexMap{"latex", Render};
