// The maps as plain text: per output a line naming it and where its inputs
// run, the maps side by side (each under the inputs that choose it), a
// corner "AB\CD" over the row labels, the column labels across, a cell
// under the last digit of its column's label; then, with a form, the form
// and a line per group: its term and the rows of its cells.
//
//     Result: rows A B, columns C D
//     AB\CD 00 01 11 10
//     00     1  0  0  1

#include <algorithm>

#include "analysis/maps/map_formats.h"

namespace {
constexpr std::string_view BetweenMaps = "    ";

std::string Padded(std::string text, std::size_t width) {
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

std::string RightAligned(std::string_view text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

struct Grid {
    std::string corner;
    std::size_t labelWidth;  // of a column: its digits, at least one

    std::size_t Width(const KarnaughMap& map) const { return corner.size() + map.columns.Size() * (labelWidth + 1); }
};

// The lines of map m.
std::vector<std::string> MapLines(const KarnaughMap& map, std::size_t m, const Grid& grid, Symbols symbols) {
    std::vector<std::string> lines;
    std::string header = grid.corner;
    for (std::size_t c = 0; c < map.columns.Size(); ++c) {
        header += ' ' + RightAligned(map.columns.Label(c), grid.labelWidth);
    }
    lines.push_back(header);
    for (std::size_t r = 0; r < map.rows.Size(); ++r) {
        std::string line = Padded(map.rows.Label(r), grid.corner.size());
        for (std::size_t c = 0; c < map.columns.Size(); ++c) {
            line += ' ' + RightAligned(CellText(map.Cell(m, r, c).value, symbols), grid.labelWidth);
        }
        lines.push_back(line);
    }
    return lines;
}

void PutLegend(std::string& text, const KarnaughMaps& maps, const KarnaughMap& map) {
    const FormKind kind = *maps.form;
    text += "groups of " + FormText(map, kind, maps.inputs, QuorvaneSpelling) + ":\n";
    std::vector<std::string> terms;
    std::size_t width = 0;
    for (const MapGroup& group : map.groups) {
        terms.push_back(TermText(group.term, kind, maps.inputs, QuorvaneSpelling));
        width = std::max(width, terms.back().size());
    }
    for (std::size_t g = 0; g < map.groups.size(); ++g) {
        text += "  " + Padded(terms[g], width) + "  rows " + RowsText(map.groups[g], map) + "\n";
    }
}

void PutMap(std::string& text, const KarnaughMaps& maps, const KarnaughMap& map, Symbols symbols) {
    text += map.output + ": " + AxesText(maps, map) + "\n";
    const Grid grid{CornerText(maps, map), std::max<std::size_t>(1, map.columns.inputs.size())};
    // Each map as wide as its grid or the longest label over a map, whichever is wider.
    std::size_t width = grid.Width(map);
    for (std::size_t m = 0; m < map.MapCount(); ++m) width = std::max(width, MapText(maps, map, m).size());
    std::vector<std::string> lines;
    for (std::size_t m = 0; m < map.MapCount(); ++m) {
        std::vector<std::string> block = MapLines(map, m, grid, symbols);
        if (map.MapCount() > 1) block.insert(block.begin(), MapText(maps, map, m));
        lines.resize(block.size());
        for (std::size_t i = 0; i < block.size(); ++i) {
            lines[i] += (m ? std::string(BetweenMaps) : "") + Padded(block[i], width);
        }
    }
    for (std::string& line : lines) {
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    if (maps.form) PutLegend(text, maps, map);
}

std::string Render(const KarnaughMaps& maps, Symbols symbols) {
    std::string text;
    for (const KarnaughMap& map : maps.outputs) {
        if (&map != &maps.outputs.front()) text += "\n";
        PutMap(text, maps, map, symbols);
    }
    return text;
}
}  // namespace

const MapFormat TextMap{"text", Render};
