// The maps as one JSON document:
//
//     {"inputs": [NAME, ...], "form": "sop" | "pos" | null, "outputs": [
//       {"output": NAME, "mapInputs": [...], "rowInputs": [...], "columnInputs": [...],
//        "mapLabels": ["0", "1"], "rowLabels": ["00", ...], "columnLabels": [...],
//        "grid": [[[{"row": 0, "value": false}, ...], ...], ...],
//        "formText": "A&!B | C",
//        "groups": [{"term": "A&!B", "rows": [1, 5],
//                    "rectangles": [{"map": 0, "top": 0, "left": 1, "height": 2, "width": 1}]}]}]}
//
// grid[m][r][c] is the cell of map m, row r, column c, in the labels' order;
// "row" its row of the table in its default order (bit k is input k), the
// value true, false or null for a don't-care. A label's first digit is its
// axis's first input; a single map's label is "". Without a form, "form" is
// null and there is no "formText" and no "groups".

#include "analysis/maps/map_formats.h"

namespace {
std::string String(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            quoted += {'\\', 'u', '0', '0', Hex[byte >> 4], Hex[byte & 15]};
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

template <class Items, class Item>
std::string List(const Items& items, Item item) {
    std::string text = "[";
    bool first = true;
    for (const auto& each : items) {
        if (!first) text += ", ";
        first = false;
        text += item(each);
    }
    return text + "]";
}

std::string Names(const KarnaughMaps& maps, const MapAxis& axis) {
    return List(axis.inputs, [&](std::size_t k) { return String(maps.inputs[k]); });
}

std::string Labels(const MapAxis& axis) {
    std::vector<std::size_t> positions(axis.Size());
    for (std::size_t p = 0; p < positions.size(); ++p) positions[p] = p;
    return List(positions, [&](std::size_t p) { return String(axis.Label(p)); });
}

std::string Value(RowValue value) {
    switch (value) {
        case RowValue::On: return "true";
        case RowValue::Off: return "false";
        case RowValue::DontCare: break;
    }
    return "null";
}

std::string Grid(const KarnaughMap& map) {
    std::string text = "[";
    for (std::size_t m = 0; m < map.MapCount(); ++m) {
        text += m ? ",\n    [" : "\n    [";
        for (std::size_t r = 0; r < map.rows.Size(); ++r) {
            text += r ? ",\n     [" : "[";
            for (std::size_t c = 0; c < map.columns.Size(); ++c) {
                const MapCell& cell = map.Cell(m, r, c);
                text += (c ? ", " : "") + std::string("{\"row\": ") + std::to_string(cell.row) +
                        ", \"value\": " + Value(cell.value) + "}";
            }
            text += "]";
        }
        text += "]";
    }
    return text + "]";
}

std::string Rectangle(const MapRectangle& piece) {
    return "{\"map\": " + std::to_string(piece.map) + ", \"top\": " + std::to_string(piece.top) +
           ", \"left\": " + std::to_string(piece.left) + ", \"height\": " + std::to_string(piece.height) +
           ", \"width\": " + std::to_string(piece.width) + "}";
}

std::string Groups(const KarnaughMaps& maps, const KarnaughMap& map) {
    std::string text = "[";
    for (const MapGroup& group : map.groups) {
        text += &group == &map.groups.front() ? "\n    " : ",\n    ";
        text += "{\"term\": " + String(TermText(group.term, *maps.form, maps.inputs, QuorvaneSpelling)) +
                ", \"rows\": " + List(GroupRows(group, map), [](std::uint32_t row) { return std::to_string(row); }) +
                ",\n     \"rectangles\": " + List(group.rectangles, Rectangle) + "}";
    }
    return text + "]";
}

std::string Output(const KarnaughMaps& maps, const KarnaughMap& map) {
    std::string text = "  {\"output\": " + String(map.output) + ",\n   \"mapInputs\": " + Names(maps, map.maps) +
                       ", \"rowInputs\": " + Names(maps, map.rows) + ", \"columnInputs\": " +
                       Names(maps, map.columns) + ",\n   \"mapLabels\": " + Labels(map.maps) +
                       ", \"rowLabels\": " + Labels(map.rows) + ", \"columnLabels\": " + Labels(map.columns) +
                       ",\n   \"grid\": " + Grid(map);
    if (maps.form) {
        text += ",\n   \"formText\": " + String(FormText(map, *maps.form, maps.inputs, QuorvaneSpelling)) +
                ",\n   \"groups\": " + Groups(maps, map);
    }
    return text + "}";
}

std::string Render(const KarnaughMaps& maps, Symbols) {
    std::string text = "{\"inputs\": " + List(maps.inputs, String) + ", \"form\": ";
    text += !maps.form ? "null" : *maps.form == FormKind::SumOfProducts ? "\"sop\"" : "\"pos\"";
    text += ", \"outputs\": [\n";
    for (const KarnaughMap& map : maps.outputs) {
        text += (&map == &maps.outputs.front() ? "" : ",\n") + Output(maps, map);
    }
    return text + "\n]}\n";
}
}  // namespace

const MapFormat JsonMap{"json", Render};
