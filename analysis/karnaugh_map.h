#pragma once
// The Karnaugh maps of a function, one per output, for 1 to MaxMapInputs
// inputs: the model that every map format draws (analysis/maps/).
//
// The inputs are laid out as textbooks do, in the function's column order:
// up to 4 of them on one map, the first half along the rows and the rest
// along the columns (1 input: columns alone; 3: the first on the rows, two
// on the columns); 5 and 6 inputs as 2 and 4 such maps side by side, chosen
// by the first one or two inputs. Rows, columns and maps run in Gray-code
// order (00 01 11 10), so that neighbours, the last and the first among
// them, differ in one input; a label's first digit is its first input.
//
// With a form asked for, the groups are the terms of the minimal form, as
// FunctionCover (analysis/shared_cover.h) gives them, so the same terms that
// --sop and --pos write: a product's cells are the rows it is true on, a
// sum's the rows it is false on (don't-cares among them, where the form
// covers them). Each group is drawn on each map it reaches as
// rectangles of cells: one, or two or four where it wraps around an edge.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/cube.h"
#include "analysis/form_text.h"
#include "analysis/minimal_forms.h"
#include "table/function.h"

inline constexpr std::size_t MaxMapInputs = 6;

// A run of inputs laid out in Gray-code order: position i holds the values
// whose first input is the leading digit of Label(i).
struct MapAxis {
    std::vector<std::size_t> inputs;  // the function's input numbers, in label-digit order

    std::size_t Size() const { return std::size_t{1} << inputs.size(); }
    // The digits of position i, first input first: "00" "01" "11" "10".
    std::string Label(std::size_t position) const;
    // Position i's inputs as bits of a row: bit inputs[j] is digit j.
    std::uint32_t Assignment(std::size_t position) const;
};

struct MapCell {
    std::uint32_t row;  // the table's row in its default order: bit k is input k
    RowValue value;
};

// Cells [top, top + height) x [left, left + width) of map number map.
struct MapRectangle {
    std::size_t map, top, left, height, width;
};

struct MapGroup {
    Cube term;                             // as FormCubes gives it (a sum's negated)
    std::vector<MapRectangle> rectangles;  // map by map, then top to bottom, left to right
};

struct KarnaughMap {
    std::string output;
    MapAxis maps, rows, columns;
    std::vector<MapCell> cells;    // map by map, row by row: Cell(m, r, c)
    std::vector<MapGroup> groups;  // in the form's order; empty without a form

    std::size_t MapCount() const { return maps.Size(); }
    const MapCell& Cell(std::size_t map, std::size_t row, std::size_t column) const {
        return cells[(map * rows.Size() + row) * columns.Size() + column];
    }
};

struct KarnaughMaps {
    std::vector<std::string> inputs;
    std::optional<FormKind> form;  // the kind the groups are of, if any
    std::vector<KarnaughMap> outputs;
};

// The maps of function, with the groups of its form of kind form if given.
// The function has 1 to MaxMapInputs inputs. Throws std::bad_alloc when a
// block is refused.
KarnaughMaps MapsOf(const Function& function, std::optional<FormKind> form, CoverWatch* watch = nullptr);

// The rows of the cells that a group's rectangles cover on map, ascending.
std::vector<std::uint32_t> GroupRows(const MapGroup& group, const KarnaughMap& map);

// A group's term as the form writes it ("A&!B", "(A|!B)"), or the whole
// form of a map's groups, in spelling, over names.
std::string TermText(const Cube& term, FormKind kind, std::span<const std::string> names,
                     const FormSpelling& spelling);
std::string FormText(const KarnaughMap& map, FormKind kind, std::span<const std::string> names,
                     const FormSpelling& spelling);
