// The maps as one SVG picture: per output, a title naming it and where its
// inputs run, its maps side by side (each under the inputs that choose it),
// the Gray-code labels along the top and the left, a square per cell with
// its value; then each group of the form as rounded rectangles in a colour
// of its own, inset a little more for each group so that overlapping ones
// stay apart, and a legend line in that colour. A group that wraps around an
// edge is drawn as its pieces, each reaching past the edge it continues
// across. Cells are <rect class="cell" data-row="N">, a group is
// <g class="group" data-term="TERM"> holding <rect class="piece">.

#include <algorithm>
#include <array>

#include "analysis/maps/map_formats.h"

namespace {
constexpr int Cell = 40;
constexpr int Margin = 12;
constexpr int Labels = 64;  // the row labels' column at least: the corner may need more
constexpr int Gap = 32;     // between maps side by side
constexpr int Line = 20;
constexpr int Past = 6;     // how far a wrapped piece reaches past its edge
constexpr std::array<std::string_view, 8> Colours{"#d62728", "#1f77b4", "#2ca02c", "#9467bd",
                                                  "#ff7f0e", "#17becf", "#e377c2", "#8c564b"};

std::string Number(int n) { return std::to_string(n); }

std::string Text(int x, int y, std::string_view anchor, std::string_view text, std::string_view extra = {}) {
    return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + std::string(anchor) + "\"" +
           std::string(extra) + ">" + XmlEscaped(text) + "</text>\n";
}

struct Placed {
    const KarnaughMap* map;
    int grid;    // the cells' top
    int labels;  // the width of the row labels' column

    int MapLeft(std::size_t m) const {
        return Margin + static_cast<int>(m) * (labels + static_cast<int>(map->columns.Size()) * Cell + Gap);
    }
    int CellsLeft(std::size_t m) const { return MapLeft(m) + labels; }
    int Bottom() const { return grid + static_cast<int>(map->rows.Size()) * Cell; }
};

std::string Cells(const KarnaughMaps& maps, const Placed& at, Symbols symbols) {
    const KarnaughMap& map = *at.map;
    std::string svg;
    for (std::size_t m = 0; m < map.MapCount(); ++m) {
        const int left = at.CellsLeft(m);
        if (map.MapCount() > 1) {
            svg += Text(left, at.grid - Line - 14, "start", MapText(maps, map, m), " font-weight=\"bold\"");
        }
        svg += Text(left - 4, at.grid - 10, "end", CornerText(maps, map), " font-size=\"11\"");
        for (std::size_t c = 0; c < map.columns.Size(); ++c) {
            svg += Text(left + static_cast<int>(c) * Cell + Cell / 2, at.grid - 10, "middle", map.columns.Label(c));
        }
        for (std::size_t r = 0; r < map.rows.Size(); ++r) {
            const int y = at.grid + static_cast<int>(r) * Cell;
            svg += Text(left - 6, y + Cell / 2 + 5, "end", map.rows.Label(r));
            for (std::size_t c = 0; c < map.columns.Size(); ++c) {
                const int x = left + static_cast<int>(c) * Cell;
                const MapCell& cell = map.Cell(m, r, c);
                svg += "<rect class=\"cell\" data-row=\"" + std::to_string(cell.row) + "\" x=\"" + Number(x) +
                       "\" y=\"" + Number(y) + "\" width=\"" + Number(Cell) + "\" height=\"" + Number(Cell) +
                       "\" fill=\"#ffffff\" stroke=\"#555555\"/>\n";
                svg += Text(x + Cell / 2, y + Cell / 2 + 6, "middle", CellText(cell.value, symbols),
                            " font-size=\"18\"");
            }
        }
    }
    return svg;
}

// Whether another piece of group on the same map lies beside piece across
// the map's edge: then piece reaches past that edge.
struct Wrap {
    bool left, right, up, down;
};

Wrap WrapOf(const MapGroup& group, const MapRectangle& piece) {
    Wrap wrap{};
    for (const MapRectangle& other : group.rectangles) {
        if (other.map != piece.map || &other == &piece) continue;
        if (other.top == piece.top && other.left != piece.left) {
            (piece.left == 0 ? wrap.left : wrap.right) = true;
        }
        if (other.left == piece.left && other.top != piece.top) {
            (piece.top == 0 ? wrap.up : wrap.down) = true;
        }
    }
    return wrap;
}

std::string Groups(const KarnaughMaps& maps, const Placed& at) {
    const KarnaughMap& map = *at.map;
    std::string svg;
    for (std::size_t g = 0; g < map.groups.size(); ++g) {
        const MapGroup& group = map.groups[g];
        const std::string_view colour = Colours[g % Colours.size()];
        const int inset = 3 + 2 * static_cast<int>(g % 4);
        svg += "<g class=\"group\" data-term=\"" +
               XmlEscaped(TermText(group.term, *maps.form, maps.inputs, QuorvaneSpelling)) + "\" stroke=\"" +
               std::string(colour) + "\" fill=\"" + std::string(colour) + "\">\n";
        for (const MapRectangle& piece : group.rectangles) {
            const Wrap wrap = WrapOf(group, piece);
            const int x = at.CellsLeft(piece.map) + static_cast<int>(piece.left) * Cell;
            const int y = at.grid + static_cast<int>(piece.top) * Cell;
            const int x0 = wrap.left ? x - Past : x + inset;
            const int y0 = wrap.up ? y - Past : y + inset;
            const int x1 = x + static_cast<int>(piece.width) * Cell + (wrap.right ? Past : -inset);
            const int y1 = y + static_cast<int>(piece.height) * Cell + (wrap.down ? Past : -inset);
            svg += "<rect class=\"piece\" x=\"" + Number(x0) + "\" y=\"" + Number(y0) + "\" width=\"" +
                   Number(x1 - x0) + "\" height=\"" + Number(y1 - y0) +
                   "\" rx=\"12\" fill-opacity=\"0.12\" stroke-width=\"2.5\"/>\n";
        }
        svg += "</g>\n";
    }
    return svg;
}

std::string LegendLine(const KarnaughMaps& maps, const KarnaughMap& map, const MapGroup& group) {
    return TermText(group.term, *maps.form, maps.inputs, QuorvaneSpelling) + "   rows " + RowsText(group, map);
}

std::string Legend(const KarnaughMaps& maps, const Placed& at) {
    const KarnaughMap& map = *at.map;
    std::string svg;
    int y = at.Bottom() + Line + 4;
    svg += Text(Margin, y, "start", FormText(map, *maps.form, maps.inputs, QuorvaneSpelling));
    for (std::size_t g = 0; g < map.groups.size(); ++g) {
        y += Line;
        svg += Text(Margin + 12, y, "start", LegendLine(maps, map, map.groups[g]),
                    " fill=\"" + std::string(Colours[g % Colours.size()]) + "\"");
    }
    return svg;
}

int LegendLines(const KarnaughMaps& maps, const KarnaughMap& map) {
    return maps.form ? 1 + static_cast<int>(map.groups.size()) : 0;
}

std::string Render(const KarnaughMaps& maps, Symbols symbols) {
    std::string body;
    int top = Margin;
    int width = 0;
    for (const KarnaughMap& map : maps.outputs) {
        const int grid = top + Line + (map.MapCount() > 1 ? Line + 8 : 0) + Line + 12;
        // The corner's font takes at most 7 pixels a character.
        const int labels = std::max(Labels, 12 + 7 * static_cast<int>(CornerText(maps, map).size()));
        const Placed at{&map, grid, labels};
        const std::string title = map.output + ": " + AxesText(maps, map);
        body += Text(Margin, top + 14, "start", title, " font-weight=\"bold\"");
        body += Cells(maps, at, symbols);
        if (maps.form) body += Groups(maps, at) + Legend(maps, at);
        width = std::max(width, at.MapLeft(map.MapCount()) - Gap + Margin);
        // At most 9 pixels a character of the legend's font, 10 of the title's.
        width = std::max(width, 2 * Margin + 10 * static_cast<int>(title.size()));
        for (const MapGroup& group : map.groups) {
            width = std::max(width, 2 * Margin + 12 + 9 * static_cast<int>(LegendLine(maps, map, group).size()));
        }
        if (maps.form) {
            const int form = static_cast<int>(FormText(map, *maps.form, maps.inputs, QuorvaneSpelling).size());
            width = std::max(width, 2 * Margin + 9 * form);
        }
        top = at.Bottom() + LegendLines(maps, map) * Line + Line + Margin;
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           Number(width) + "\" height=\"" + Number(top) + "\" viewBox=\"0 0 " + Number(width) + " " + Number(top) +
           "\" font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"14\">\n<rect width=\"100%\" "
           "height=\"100%\" fill=\"#ffffff\"/>\n" +
           body + "</svg>\n";
}
}  // namespace

const MapFormat SvgMap{"svg", Render};
