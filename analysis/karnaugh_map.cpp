#include "analysis/karnaugh_map.h"

#include <algorithm>

#include "analysis/shared_cover.h"

namespace {
// The textbook's split of inputs 0 to n-1: maps, rows, columns.
void LayOut(std::size_t n, KarnaughMap& map) {
    const std::size_t onMaps = n > 4 ? n - 4 : 0;
    const std::size_t onRows = (n - onMaps) / 2;
    for (std::size_t k = 0; k < n; ++k) {
        MapAxis& axis = k < onMaps ? map.maps : k < onMaps + onRows ? map.rows : map.columns;
        axis.inputs.push_back(k);
    }
}

struct Run {
    std::size_t first, size;
};

// The positions of axis whose inputs agree with term, as runs of neighbours
// in the axis's order (a wrapped interval is two runs).
std::vector<Run> RunsOf(const MapAxis& axis, const Cube& term) {
    std::uint32_t inputs = 0;
    for (std::size_t k : axis.inputs) inputs |= std::uint32_t{1} << k;
    const Cube onAxis{term.mask & inputs, term.value & inputs};
    std::vector<Run> runs;
    for (std::size_t p = 0; p < axis.Size(); ++p) {
        if (!onAxis.Contains(axis.Assignment(p))) continue;
        if (!runs.empty() && runs.back().first + runs.back().size == p) {
            ++runs.back().size;
        } else {
            runs.push_back({p, 1});
        }
    }
    return runs;
}

MapGroup GroupOf(const KarnaughMap& map, const Cube& term) {
    MapGroup group{term, {}};
    for (const Run& m : RunsOf(map.maps, term)) {
        for (std::size_t at = m.first; at < m.first + m.size; ++at) {
            for (const Run& r : RunsOf(map.rows, term)) {
                for (const Run& c : RunsOf(map.columns, term)) {
                    group.rectangles.push_back({at, r.first, c.first, r.size, c.size});
                }
            }
        }
    }
    return group;
}

std::vector<KarnaughMap> EmptyMaps(const Function& function) {
    std::vector<KarnaughMap> maps(function.Outputs());
    for (std::size_t o = 0; o < maps.size(); ++o) {
        KarnaughMap& map = maps[o];
        map.output = function.outputs[o];
        LayOut(function.Inputs(), map);
        for (std::size_t m = 0; m < map.maps.Size(); ++m) {
            for (std::size_t r = 0; r < map.rows.Size(); ++r) {
                for (std::size_t c = 0; c < map.columns.Size(); ++c) {
                    const std::uint32_t row =
                        map.maps.Assignment(m) | map.rows.Assignment(r) | map.columns.Assignment(c);
                    map.cells.push_back({row, function.rows[o].At(row)});
                }
            }
        }
    }
    return maps;
}
}  // namespace

std::string MapAxis::Label(std::size_t position) const {
    const std::size_t gray = position ^ (position >> 1);
    std::string label;
    for (std::size_t j = 0; j < inputs.size(); ++j) label += (gray >> (inputs.size() - 1 - j)) & 1 ? '1' : '0';
    return label;
}

std::uint32_t MapAxis::Assignment(std::size_t position) const {
    const std::string label = Label(position);
    std::uint32_t row = 0;
    for (std::size_t j = 0; j < inputs.size(); ++j) {
        if (label[j] == '1') row |= std::uint32_t{1} << inputs[j];
    }
    return row;
}

KarnaughMaps MapsOf(const Function& function, std::optional<FormKind> form, CoverWatch* watch) {
    KarnaughMaps result{function.inputs, form, EmptyMaps(function)};
    if (!form) return result;
    const SharedCover cover = FunctionCover(function, *form, watch);
    for (std::size_t o = 0; o < result.outputs.size(); ++o) {
        KarnaughMap& map = result.outputs[o];
        std::vector<Cube> terms;
        for (std::uint32_t t : cover.outputTerms[o]) terms.push_back(cover.terms[t]);
        std::sort(terms.begin(), terms.end(), [&](const Cube& a, const Cube& b) { return TermBefore(a, b, *form); });
        for (const Cube& term : terms) map.groups.push_back(GroupOf(map, term));
    }
    return result;
}

std::vector<std::uint32_t> GroupRows(const MapGroup& group, const KarnaughMap& map) {
    std::vector<std::uint32_t> rows;
    for (const MapRectangle& piece : group.rectangles) {
        for (std::size_t r = piece.top; r < piece.top + piece.height; ++r) {
            for (std::size_t c = piece.left; c < piece.left + piece.width; ++c) {
                rows.push_back(map.Cell(piece.map, r, c).row);
            }
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

namespace {
struct StringSink final : ChunkSink {
    std::string text;
    bool Write(std::string_view chunk) override {
        text += chunk;
        return true;
    }
};

std::string Spelled(CubeList& cubes, FormKind kind, std::span<const std::string> names,
                    const FormSpelling& spelling) {
    StringSink sink;
    char buffer[4096];
    TextOut out(buffer, sizeof buffer, sink);
    PutForm(out, cubes, kind, names, spelling);
    out.Flush();
    return sink.text;
}
}  // namespace

std::string TermText(const Cube& term, FormKind kind, std::span<const std::string> names,
                     const FormSpelling& spelling) {
    CubeList one;
    one.Push(term);
    return Spelled(one, kind, names, spelling);
}

std::string FormText(const KarnaughMap& map, FormKind kind, std::span<const std::string> names,
                     const FormSpelling& spelling) {
    CubeList cubes;
    for (const MapGroup& group : map.groups) cubes.Push(group.term);
    return Spelled(cubes, kind, names, spelling);
}
