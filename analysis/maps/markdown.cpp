// The maps as GitHub-flavoured markdown: per output a paragraph naming it
// and where its inputs run, then for each map (under the inputs that choose
// it, in italics) a pipe table: the corner "AB\CD" and the column labels as
// its header, a row label and the cells in each row; with a form, the form
// and a list of the groups: each term and the rows of its cells.

#include "analysis/maps/map_formats.h"

namespace {
std::string Escaped(std::string_view text) { return Escaped(text, Markup::Markdown); }

// A code span holds any text but its own backticks, which no form has.
std::string Code(std::string_view text) {
    std::string code(1, '`');
    code += text;
    code += '`';
    return code;
}

void PutTable(std::string& text, const KarnaughMaps& maps, const KarnaughMap& map, std::size_t m, Symbols symbols) {
    text += "| " + Escaped(CornerText(maps, map)) + " |";
    std::string rule = "|:-|";
    for (std::size_t c = 0; c < map.columns.Size(); ++c) {
        text.append(" ").append(map.columns.Label(c)).append(" |");
        rule += ":-:|";
    }
    text += "\n" + rule + "\n";
    for (std::size_t r = 0; r < map.rows.Size(); ++r) {
        text.append("| ").append(map.rows.Label(r)).append(" |");
        for (std::size_t c = 0; c < map.columns.Size(); ++c) {
            text.append(" ").append(CellText(map.Cell(m, r, c).value, symbols)).append(" |");
        }
        text += "\n";
    }
}

void PutOutput(std::string& text, const KarnaughMaps& maps, const KarnaughMap& map, Symbols symbols) {
    text += "**" + Escaped(map.output) + "**: " + Escaped(AxesText(maps, map)) + "\n\n";
    for (std::size_t m = 0; m < map.MapCount(); ++m) {
        if (map.MapCount() > 1) text.append("*").append(Escaped(MapText(maps, map, m))).append("*\n\n");
        PutTable(text, maps, map, m, symbols);
        text += "\n";
    }
    if (!maps.form) return;
    text += "Groups of " + Code(FormText(map, *maps.form, maps.inputs, QuorvaneSpelling)) + ":\n\n";
    for (const MapGroup& group : map.groups) {
        text += "- " + Code(TermText(group.term, *maps.form, maps.inputs, QuorvaneSpelling)) + ": rows " +
                RowsText(group, map) + "\n";
    }
    text += "\n";
}

std::string Render(const KarnaughMaps& maps, Symbols symbols) {
    std::string text;
    for (const KarnaughMap& map : maps.outputs) PutOutput(text, maps, map, symbols);
    text.pop_back();  // one line break at the end, not a blank line
    return text;
}
}  // namespace

const MapFormat MarkdownMap{"markdown", Render};
