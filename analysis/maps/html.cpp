// The maps as a standalone HTML5 page: per output a heading naming it and a
// line saying where its inputs run, its maps side by side as tables (each
// captioned with the inputs that choose it), the corner and the column
// labels as the header, a row label heading each row; with a form, the form
// and a list of the groups, each term with the rows of its cells, and the
// groups drawn: the picture of the svg format, inline. A cell carries its
// row of the table as data-row.

#include "analysis/maps/map_formats.h"

namespace {
constexpr std::string_view Style =
    "table{display:inline-table;border-collapse:collapse;margin:0 2em 1em 0;vertical-align:top}"
    "td,th{border:1px solid #888;padding:.3em .6em;text-align:center;font-family:monospace}"
    "caption{font-weight:bold}";

std::string Title(const KarnaughMaps& maps) {
    std::string title = "Karnaugh map of ";
    for (const KarnaughMap& map : maps.outputs) {
        if (&map != &maps.outputs.front()) title += ", ";
        title += map.output;
    }
    return XmlEscaped(title);
}

void PutTable(std::string& html, const KarnaughMaps& maps, const KarnaughMap& map, std::size_t m, Symbols symbols) {
    html += "<table>\n";
    if (map.MapCount() > 1) html += "<caption>" + XmlEscaped(MapText(maps, map, m)) + "</caption>\n";
    html += "<tr><th>" + XmlEscaped(CornerText(maps, map)) + "</th>";
    for (std::size_t c = 0; c < map.columns.Size(); ++c) html += "<th>" + map.columns.Label(c) + "</th>";
    html += "</tr>\n";
    for (std::size_t r = 0; r < map.rows.Size(); ++r) {
        html += "<tr><th>" + map.rows.Label(r) + "</th>";
        for (std::size_t c = 0; c < map.columns.Size(); ++c) {
            const MapCell& cell = map.Cell(m, r, c);
            html += "<td data-row=\"" + std::to_string(cell.row) + "\">" + std::string(CellText(cell.value, symbols)) +
                    "</td>";
        }
        html += "</tr>\n";
    }
    html += "</table>\n";
}

void PutOutput(std::string& html, const KarnaughMaps& maps, const KarnaughMap& map, Symbols symbols) {
    html += "<h2>" + XmlEscaped(map.output) + "</h2>\n<p>" + XmlEscaped(AxesText(maps, map)) + "</p>\n<div>\n";
    for (std::size_t m = 0; m < map.MapCount(); ++m) PutTable(html, maps, map, m, symbols);
    html += "</div>\n";
    if (!maps.form) return;
    html += "<p>Groups of <code>" + XmlEscaped(FormText(map, *maps.form, maps.inputs, QuorvaneSpelling)) +
            "</code>:</p>\n<ul>\n";
    for (const MapGroup& group : map.groups) {
        html += "<li><code>" + XmlEscaped(TermText(group.term, *maps.form, maps.inputs, QuorvaneSpelling)) +
                "</code>: rows " + RowsText(group, map) + "</li>\n";
    }
    html += "</ul>\n";
}

// The svg format's picture without its XML declaration, which HTML does not take.
std::string Picture(const KarnaughMaps& maps, Symbols symbols) {
    const std::string svg = SvgMap.render(maps, symbols);
    return "<figure>\n" + svg.substr(svg.find("<svg")) + "</figure>\n";
}

std::string Render(const KarnaughMaps& maps, Symbols symbols) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                       Title(maps) + "</title>\n<style>" + std::string(Style) + "</style>\n</head>\n<body>\n";
    for (const KarnaughMap& map : maps.outputs) PutOutput(html, maps, map, symbols);
    if (maps.form) html += Picture(maps, symbols);
    return html + "</body>\n</html>\n";
}
}  // namespace

const MapFormat HtmlMap{"html", Render};
