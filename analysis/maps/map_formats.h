#pragma once
// Every format a function's Karnaugh maps (analysis/karnaugh_map.h) are
// written in, by the name a user asks for it with, one file each; and what
// they share: the cells' symbols, the line that says where the inputs run,
// and the escaping of the markup languages.

#include <span>
#include <string>
#include <string_view>

#include "analysis/karnaugh_map.h"
#include "table/table_format.h"
#include "table/markup.h"

struct MapFormat {
    std::string_view name;
    // The whole document: a few kilobytes at most, since a map has no more
    // than 64 cells.
    std::string (*render)(const KarnaughMaps& maps, Symbols symbols);
};

extern const MapFormat TextMap;      // the maps side by side, the groups listed under them
extern const MapFormat MarkdownMap;  // a pipe table per map
extern const MapFormat HtmlMap;      // a standalone page, a table per map
extern const MapFormat LatexMap;     // a tabular per map, the groups listed
extern const MapFormat JsonMap;      // the grid with each cell's row, and the groups' rectangles
extern const MapFormat SvgMap;       // a picture, each group a coloured rounded rectangle

std::span<const MapFormat* const> MapFormats();

// Null when no format has that name.
const MapFormat* FindMapFormat(std::string_view name);

// "1", "0" or "-" ("T", "F" with Symbols::TF).
std::string_view CellText(RowValue value, Symbols symbols);
// "rows A B, columns C D", "maps A, rows B C, columns D E": the axes' inputs.
std::string AxesText(const KarnaughMaps& maps, const KarnaughMap& map);
// "A=0", "A=1 B=0": the inputs that choose map m, or "" for a single map.
std::string MapText(const KarnaughMaps& maps, const KarnaughMap& map, std::size_t m);
// A group's rows as the legends list them: "1 5 9 13".
std::string RowsText(const MapGroup& group, const KarnaughMap& map);
// The corner over the row labels, "AB\CD": the row inputs, a backslash and
// the column inputs (or those alone), names of one letter run together as
// textbooks write them, longer ones apart ("d0 d1\d2 d3").
std::string CornerText(const KarnaughMaps& maps, const KarnaughMap& map);
// The names joined by sep.
std::string Joined(const KarnaughMaps& maps, const MapAxis& axis, std::string_view sep);
// Text for HTML and SVG.
inline std::string XmlEscaped(std::string_view text) { return Escaped(text, Markup::Html); }
