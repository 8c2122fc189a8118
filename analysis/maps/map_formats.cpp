#include "analysis/maps/map_formats.h"

#include <algorithm>
#include <array>

std::span<const MapFormat* const> MapFormats() {
    static constexpr std::array<const MapFormat*, 6> Formats{&TextMap,  &MarkdownMap, &HtmlMap,
                                                             &LatexMap, &JsonMap,     &SvgMap};
    return Formats;
}

const MapFormat* FindMapFormat(std::string_view name) {
    for (const MapFormat* format : MapFormats()) {
        if (format->name == name) return format;
    }
    return nullptr;
}

std::string_view CellText(RowValue value, Symbols symbols) {
    switch (value) {
        case RowValue::On: return symbols == Symbols::TF ? "T" : "1";
        case RowValue::Off: return symbols == Symbols::TF ? "F" : "0";
        case RowValue::DontCare: break;
    }
    return "-";
}

std::string Joined(const KarnaughMaps& maps, const MapAxis& axis, std::string_view sep) {
    std::string text;
    for (std::size_t k : axis.inputs) {
        if (!text.empty()) text += sep;
        text += maps.inputs[k];
    }
    return text;
}

std::string CornerText(const KarnaughMaps& maps, const KarnaughMap& map) {
    const bool letters = std::all_of(maps.inputs.begin(), maps.inputs.end(),
                                     [](const std::string& name) { return name.size() == 1; });
    const std::string_view sep = letters ? "" : " ";
    const std::string columns = Joined(maps, map.columns, sep);
    return map.rows.inputs.empty() ? columns : Joined(maps, map.rows, sep) + "\\" + columns;
}

std::string AxesText(const KarnaughMaps& maps, const KarnaughMap& map) {
    std::string text;
    const auto add = [&](std::string_view what, const MapAxis& axis) {
        if (axis.inputs.empty()) return;
        if (!text.empty()) text += ", ";
        text += what;
        text += ' ';
        text += Joined(maps, axis, " ");
    };
    add("maps", map.maps);
    add("rows", map.rows);
    add("columns", map.columns);
    return text;
}

std::string MapText(const KarnaughMaps& maps, const KarnaughMap& map, std::size_t m) {
    const std::string label = map.maps.Label(m);
    std::string text;
    for (std::size_t j = 0; j < map.maps.inputs.size(); ++j) {
        if (j) text += ' ';
        text += maps.inputs[map.maps.inputs[j]] + '=' + label[j];
    }
    return text;
}

std::string RowsText(const MapGroup& group, const KarnaughMap& map) {
    std::string text;
    for (std::uint32_t row : GroupRows(group, map)) {
        if (!text.empty()) text += ' ';
        text += std::to_string(row);
    }
    return text;
}

